// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotate/Pixelation.h"

#include "annotate/Surroundings.h"

#include <algorithm>
#include <random>

namespace Pixelation {

int blockSize(const QRect &area) {
  // The shorter side decides: 300 × 60 gives blocks of 20, while 90 × 30 gives 10, raised to 12.
  return std::max(minimumBlock, std::min(area.width(), area.height()) / 3);
}

QRgb withNoise(QRgb colour, int amount) {
  const int step = qGray(colour) >= 128 ? -amount : amount;
  // A light colour can still have a low channel, hence the clamp: (250, 250, 10) with a step of
  // -24 becomes (226, 226, 0).
  const auto moved = [step](int level) { return std::clamp(level + step, 0, 255); };
  return qRgb(moved(qRed(colour)), moved(qGreen(colour)), moved(qBlue(colour)));
}

void apply(QImage &image, const QRect &area, uint32_t seed, const std::vector<QRect> &unreadable) {
  const QRect clipped = area.normalized().intersected(image.rect());
  if (clipped.isEmpty()) {
    return;
  }
  if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32) {
    // The blocks are written below as whole QRgb values, which needs 32-bit pixels without
    // premultiplied alpha.
    image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  }
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> noise(0, noiseAmplitude);
  // Measured on the whole area, not the clipped one, so that blocks keep their size and alignment
  // where the area hangs over the picture's edge.
  const int block = blockSize(area.normalized());
  const Surroundings surroundings(image, clipped, unreadable, block);
  const QRect grid = area.normalized();
  for (int top = grid.top(); top <= grid.bottom(); top += block) {
    for (int left = grid.left(); left <= grid.right(); left += block) {
      const QRect cell = QRect(left, top, block, block).intersected(clipped);
      if (cell.isEmpty()) {
        continue;
      }
      const QPointF centre = QRectF(cell).center();
      const QRgb value = withNoise(surroundings.at(centre.x(), centre.y()), noise(random));
      for (int y = cell.top(); y <= cell.bottom(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        // right() is the last column inside the cell, so the end of the fill is one past it.
        std::fill(row + cell.left(), row + cell.right() + 1, value);
      }
    }
  }
}

} // namespace Pixelation
