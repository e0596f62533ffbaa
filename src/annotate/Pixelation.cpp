// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotate/Pixelation.h"

#include <QColor>
#include <algorithm>
#include <random>

namespace Pixelation {

// Replaces an area with a grid of flat, noisy blocks. `blockSize` takes a third of the shorter
// side but at least `minimumBlock`: 60 by 90 gives 20, and 30 by 20 gives 12 instead of 6. `apply`
// then averages the pixels of a block, shifts the three channels by separate noise and fills the
// block before moving on.
int blockSize(const QRect &area) {
  return std::max(minimumBlock, std::min(area.width(), area.height()) / 3);
}

void apply(QImage &image, const QRect &area, uint32_t seed) {
  const QRect clipped = area.normalized().intersected(image.rect());
  if (clipped.isEmpty()) {
    return;
  }
  if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32) {
    image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  }
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> noise(-noiseAmplitude, noiseAmplitude);
  // Size and grid come from the unclipped area, so the blocks stay in place when part of the area
  // lies outside the picture.
  const int block = blockSize(area.normalized());
  const QRect grid = area.normalized();
  for (int top = grid.top(); top <= grid.bottom(); top += block) {
    for (int left = grid.left(); left <= grid.right(); left += block) {
      // Blocks at the edge may be cut: a 50 pixel square has blocks of 16, and its last column is
      // 2 wide.
      const QRect cell = QRect(left, top, block, block).intersected(clipped);
      if (cell.isEmpty()) {
        continue;
      }
      // A block of 5461 pixels a side can sum to about 7.6 billion, more than 32 bits hold.
      uint64_t red = 0, green = 0, blue = 0;
      for (int y = cell.top(); y <= cell.bottom(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = cell.left(); x <= cell.right(); ++x) {
          red += static_cast<uint64_t>(qRed(row[x]));
          green += static_cast<uint64_t>(qGreen(row[x]));
          blue += static_cast<uint64_t>(qBlue(row[x]));
        }
      }
      const auto count = static_cast<uint64_t>(cell.width()) * static_cast<uint64_t>(cell.height());
      const auto channel = [&](uint64_t sum) {
        // `count` is above zero because empty cells were skipped; the clamp keeps a value such as
        // 250 + 10 from spilling into the neighbouring channel.
        return std::clamp(static_cast<int>(sum / count) + noise(random), 0, 255);
      };
      const QRgb value = qRgb(channel(red), channel(green), channel(blue));
      for (int y = cell.top(); y <= cell.bottom(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        std::fill(row + cell.left(), row + cell.right() + 1, value);
      }
    }
  }
}

} // namespace Pixelation
