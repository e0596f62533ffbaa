// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt/DevicePixels.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace DevicePixels {

// Converts logical geometry to device pixels in two ways: one paints a shape and gathers its
// covered pixels into disjoint rectangles, the other rounds a rectangle outwards to every pixel it
// touches. Both keep their results within the device size.
std::vector<QRect> covered(const QPainterPath &shape, qreal scale, const QSize &deviceSize) {
  std::vector<QRect> rects;
  if (shape.isEmpty() || deviceSize.isEmpty()) {
    return rects;
  }
  // Coverage as the antialiased painter computes it; half or more counts.
  QImage coverage(deviceSize, QImage::Format_Alpha8);
  coverage.fill(0);
  {
    // The inner block ends the painter before the pixels are read.
    QPainter painter(&coverage);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    painter.fillPath(shape, Qt::black);
  }
  // Runs of covered pixels, row by row; a row like the one above extends its rectangles.
  std::vector<QRect> open;
  std::vector<std::pair<int, int>> runs;
  std::vector<std::pair<int, int>> previous;
  for (int y = 0; y < deviceSize.height(); ++y) {
    runs.clear();
    const uchar *line = coverage.constScanLine(y);
    for (int x = 0; x < deviceSize.width();) {
      if (line[x] < 128) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < deviceSize.width() && line[x] >= 128) {
        ++x;
      }
      runs.emplace_back(start, x - start);
    }
    // Equal runs in rows 3 to 5, say x = 2 and width 4, grow one rectangle to (2, 3, 4, 3). For
    // repeated blank rows `open` is empty, so nothing grows.
    if (runs == previous) {
      for (QRect &rect : open) {
        rect.setHeight(rect.height() + 1);
      }
      continue;
    }
    rects.insert(rects.end(), open.begin(), open.end());
    open.clear();
    for (const auto &[x, width] : runs) {
      open.emplace_back(x, y, width, 1);
    }
    previous = runs;
  }
  // Rectangles still open at the last row have no differing row to close them.
  rects.insert(rects.end(), open.begin(), open.end());
  return rects;
}

QRect touched(const QRectF &rect, qreal scale, const QSize &deviceSize) {
  if (rect.isEmpty()) {
    return {};
  }
  // Edges at 1.8 and 3.15 after scaling become 1 and 4, a width of 3.
  const int left = int(std::floor(rect.left() * scale));
  const int top = int(std::floor(rect.top() * scale));
  const int right = int(std::ceil(rect.right() * scale));
  const int bottom = int(std::ceil(rect.bottom() * scale));
  return QRect(left, top, right - left, bottom - top).intersected(QRect(QPoint(0, 0), deviceSize));
}

} // namespace DevicePixels
