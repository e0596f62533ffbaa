// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "history/CaptureHistory.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

// Keeps a short list of recent captures, each reduced to a small picture, so the full image need
// not stay in memory. A new capture goes in at the front and the oldest fall off the end. The
// thumbnail's width follows the image's shape within fixed bounds, and the image is then drawn
// into a rounded outline of that size.
void CaptureHistory::add(const QUrl &url, const QImage &image, const QDateTime &date) {
  Item item;
  item.url = url;
  item.thumbnail = thumbnail(image, thumbnailHeight, 2.0); // sharp on dense screens too
  item.date = date;
  item.size = QStringLiteral("%1 \u00D7 %2").arg(image.width()).arg(image.height());
  items_.insert(items_.begin(), std::move(item));
  // setItems does not apply the limit, so more than one item may have to go here.
  if (items_.size() > size_t(limit)) {
    items_.resize(limit);
  }
}

double CaptureHistory::thumbnailWidth(const QSize &pixelSize, double height) {
  // A null image has height 0; the divisor 1 avoids dividing by zero and the clamp then gives 18.
  // 2880 × 1800 at height 28 gives 44.8, while 5000 × 1000 would give 140 and is cut to 64.
  const double aspect = double(pixelSize.width()) / std::max(pixelSize.height(), 1);
  return std::clamp(height * aspect, 18.0, 64.0);
}

QImage CaptureHistory::thumbnail(const QImage &image, double height, double scale) {
  const double width = thumbnailWidth(image.size(), height);
  QImage result(QSize(int(std::lround(width * scale)), int(std::lround(height * scale))),
                QImage::Format_ARGB32_Premultiplied);
  // Set before the painter starts, so that all drawing below is in points: 44.8 × 28 points at
  // scale 2 fill 90 × 56 pixels.
  result.setDevicePixelRatio(scale);
  result.fill(Qt::transparent);

  QPainter painter(&result);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const QRectF bounds(0, 0, width, height);
  QPainterPath outline;
  outline.addRoundedRect(bounds, 4, 4);
  painter.setClipPath(outline);
  if (!image.isNull()) {
    painter.drawImage(bounds, image); // stretched when the width was clamped
  }
  // Stroked inside the clip, so the outline stays within the thumbnail.
  painter.setPen(QPen(QColor(0, 0, 0, 51), 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(outline);
  return result;
}
