// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAbstractButton>

// The plain "xmark.circle.fill" button that clears a shortcut. When there is nothing to
// clear it turns fully transparent and disabled but keeps its place.
class ClearButton : public QAbstractButton {
  Q_OBJECT

public:
  static constexpr int side = 16;

  explicit ClearButton(QWidget *parent = nullptr);
  void setShown(bool shown);
  bool isShown() const { return shown_; }
  QSize sizeHint() const override { return {side, side}; }

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  bool shown_ = true;
};
