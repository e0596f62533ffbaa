// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

// The application's icon at a square size: the window icon when the application has
// one, else the drawn mark.
class AppIcon : public QWidget {
  Q_OBJECT

public:
  explicit AppIcon(int size, QWidget *parent = nullptr);

protected:
  void paintEvent(QPaintEvent *event) override;
};
