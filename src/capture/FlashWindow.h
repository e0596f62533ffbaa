// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QWidget>

// The flash's window: what was captured under a white veil whose opacity the flash
// lowers frame by frame. Without a picture it is a translucent white window.
class FlashWindow : public QWidget {
  Q_OBJECT

public:
  explicit FlashWindow(QImage captured);

  void setWhiteOpacity(double opacity);
  double whiteOpacity() const { return whiteOpacity_; }
  const QImage &captured() const { return captured_; }

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QImage captured_;
  double whiteOpacity_ = 0;
};
