// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

class TextView;

// The application's icon beside a large title and a subtitle, left-aligned.
class AppHeader : public QWidget {
  Q_OBJECT

public:
  static constexpr int spacing = 14;

  AppHeader(const QString &title, const QString &subtitle, int iconSize, QWidget *parent = nullptr);
  TextView &title() { return *title_; }
  TextView &subtitle() { return *subtitle_; }

private:
  TextView *title_;
  TextView *subtitle_;
};
