// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAbstractButton>

// A text button in one of the window's button styles.
class PushButton : public QAbstractButton {
  Q_OBJECT

public:
  enum class Style {
    small,          // bordered, small control size
    prominentLarge, // filled with the accent colour, large control size, full width
  };

  PushButton(const QString &text, Style style, QWidget *parent = nullptr);
  Style style() const { return style_; }
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  Style style_;
};
