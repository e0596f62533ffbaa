// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>
#include <optional>

class IconBadge;
class TextView;

// A badge, a title with an optional one-line subtitle, and a trailing control.
class SettingRow : public QWidget {
  Q_OBJECT

public:
  static constexpr int spacing = 12;
  static constexpr int verticalPadding = 10;
  // Between the texts and the control, at any width.
  static constexpr int minimumGap = 24;

  SettingRow(const QString &icon, const QString &colorName, const QString &title,
             const std::optional<QString> &subtitle, QWidget *trailing, QWidget *parent = nullptr);

  IconBadge &badge() { return *badge_; }
  TextView &title() { return *title_; }
  // Shown only while there is a subtitle.
  TextView &subtitle() { return *subtitle_; }
  void setSubtitle(const std::optional<QString> &subtitle);
  QWidget *trailing() { return trailing_; }

private:
  IconBadge *badge_;
  TextView *title_;
  TextView *subtitle_;
  QWidget *trailing_;
};
