// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "capture/FlashWindow.h"

#include <QPainter>

FlashWindow::FlashWindow(QImage captured) : captured_(std::move(captured)) {
  setAttribute(Qt::WA_DeleteOnClose);
  // Painting the picture itself makes the fade right without a compositing manager too.
  setAttribute(Qt::WA_TranslucentBackground, captured_.isNull());
  setAttribute(Qt::WA_OpaquePaintEvent, !captured_.isNull());
}

void FlashWindow::setWhiteOpacity(double opacity) {
  whiteOpacity_ = opacity;
  update();
}

void FlashWindow::paintEvent(QPaintEvent * /*event*/) {
  QPainter painter(this);
  if (captured_.isNull()) {
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), QColor::fromRgbF(1, 1, 1, static_cast<float>(whiteOpacity_)));
    return;
  }
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(QRectF(rect()), captured_);
  painter.fillRect(rect(), QColor::fromRgbF(1, 1, 1, static_cast<float>(whiteOpacity_)));
}
