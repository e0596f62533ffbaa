// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotate/Blur.h"

#include "annotate/Pixelation.h"
#include "annotate/Surroundings.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace Blur {

// Gives every pixel of an area a colour from Surroundings, shifted by smooth noise. grain sets one
// cell size, which apply uses for the surroundings, the noise lattice and the width of the fade at
// the borders. The lattice depends only on the seed and the area's size, so the same two values
// bring back the same blobs.
int grain(const QRect &area) {
  return Pixelation::blockSize(area);
}

void apply(QImage &image, const QRect &area, uint32_t seed, const std::vector<QRect> &unreadable) {
  const QRect clipped = area.normalized().intersected(image.rect());
  if (clipped.isEmpty()) {
    return;
  }
  // The loop below writes QRgb values straight into the scan lines, so the pixels must be 32 bits
  // wide and not premultiplied.
  if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32) {
    image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  }
  const QRect grid = area.normalized();
  const int cell = grain(grid);
  const Surroundings surroundings(image, clipped, unreadable, cell);
  // Noise values on a coarse lattice over the whole area, blended smoothly in between.
  const int columns = grid.width() / cell + 2;
  // The two extra nodes close the last cell: 100 pixels at a cell of 12 give 10 nodes, and the
  // last pixel, at 99.5 / 12 = 8.29, reads nodes 8 and 9.
  const int rows = grid.height() / cell + 2;
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> noise(0, noiseAmplitude);
  std::vector<double> lattice(static_cast<size_t>(columns) * static_cast<size_t>(rows));
  std::generate(lattice.begin(), lattice.end(), [&] { return noise(random); });
  const auto node = [&](int column, int row) {
    return lattice[static_cast<size_t>(std::min(row, rows - 1)) * static_cast<size_t>(columns) +
                   static_cast<size_t>(std::min(column, columns - 1))];
  };
  const auto smooth = [](double t) { return t * t * (3 - 2 * t); };
  for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
    auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
    const double v = (y - grid.top() + 0.5) / cell;
    const int r = static_cast<int>(v);
    const double fy = smooth(v - r);
    // The noise fades out towards the edges, so the area melts into its surroundings.
    const double edgeY = std::min(y - clipped.top() + 0.5, clipped.bottom() + 0.5 - y);
    for (int x = clipped.left(); x <= clipped.right(); ++x) {
      const double u = (x - grid.left() + 0.5) / cell;
      const int c = static_cast<int>(u);
      const double fx = smooth(u - c);
      const double top = node(c, r) + (node(c + 1, r) - node(c, r)) * fx;
      const double bottom = node(c, r + 1) + (node(c + 1, r + 1) - node(c, r + 1)) * fx;
      const double edge = std::min(edgeY, std::min(x - clipped.left() + 0.5, clipped.right() + 0.5 - x));
      // With a cell of 12, a border pixel gets 0.5 / 12 = 0.04 of its noise, and one 12 or more
      // pixels inside gets all of it.
      const double fade = std::min(1.0, edge / cell);
      const int amount = static_cast<int>(std::lround((top + (bottom - top) * fy) * fade));
      row[x] = Pixelation::withNoise(surroundings.at(x, y), amount);
    }
  }
}

} // namespace Blur
