// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "selection/CameraCursor.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

// Paints a camera pointer image on first use and hands out that one instance from then on. The
// glyph is drawn from vector paths, recoloured through its own transparency, and stacked as white
// copies under a black one; the constructor keeps the result and its centre.
const CameraCursor &CameraCursor::shared() {
  static const CameraCursor cursor;
  return cursor;
}

CameraCursor::CameraCursor() : image_(outlined(symbol())) {
  // The 23 by 17 symbol gains 4 in each direction, so the image is 27 by 21 and the hot spot is
  // (13.5, 10.5).
  hotSpot_ = QPointF(image_.width() / 2.0, image_.height() / 2.0);
}

QImage CameraCursor::symbol() {
  QImage image(23, 17, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainterPath body;
  body.addRoundedRect(QRectF(0.5, 3.5, 22, 13), 3.5, 3.5);
  QPainterPath finder;
  finder.moveTo(6.5, 4);
  finder.lineTo(8.5, 0.5);
  finder.lineTo(14.5, 0.5);
  finder.lineTo(16.5, 4);
  finder.closeSubpath();
  QPainterPath lensRing;
  lensRing.addEllipse(QPointF(11.5, 10), 4.8, 4.8);
  QPainterPath lens;
  lens.addEllipse(QPointF(11.5, 10), 3.1, 3.1);
  // The lens is added after the ring is cut, or the cut would remove it too. What stays clear is a
  // ring between radii 3.1 and 4.8.
  const QPainterPath shape = body.united(finder).subtracted(lensRing).united(lens);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillPath(shape, Qt::black);
  return image;
}

QImage CameraCursor::tinted(const QImage &base, const QColor &colour) {
  QImage image(base.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.drawImage(image.rect(), base);
  // SourceAtop keeps the alpha already in the image, so the fill colours only the shape; the
  // default mode would fill the whole rectangle.
  painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
  painter.fillRect(image.rect(), colour);
  return image;
}

QImage CameraCursor::outlined(const QImage &base) {
  const QImage white = tinted(base, Qt::white);
  const QImage black = tinted(base, Qt::black);
  // A margin of 2 on each side holds the copies shifted by 1 and leaves room for their smoothed
  // edges.
  QImage image(base.width() + 4, base.height() + 4, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  for (int k = 0; k < 8; ++k) {
    const double angle = k * std::numbers::pi / 4;
    painter.drawImage(QPointF(2 + std::cos(angle), 2 + std::sin(angle)), white);
  }
  painter.drawImage(QPointF(2, 2), black);
  return image;
}
