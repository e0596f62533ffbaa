// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QRect>
#include <array>
#include <vector>

// The colours around an area, read from a thin ring of pixels just outside it and never from
// the area itself, spread over the area from its four sides. What the area covers leaves no
// trace in them: two different secrets under the same box give the same colours.
class Surroundings {
public:
  // How many pixels outside the area the ring reaches.
  static constexpr int ringWidth = 4;

  // `area` must lie inside `image`. Ring pixels inside `unreadable` (other hidden areas) are
  // skipped; `smoothing` is the run along each side that is averaged, so a letter crossing the
  // edge does not draw a stripe. Without any readable ring pixel the area gets a neutral grey.
  Surroundings(const QImage &image, const QRect &area, const std::vector<QRect> &unreadable, int smoothing);

  // The colour at a point of the area (picture pixels), blended from the sides by nearness.
  QRgb at(double x, double y) const;

private:
  using Colour = std::array<float, 3>;
  struct Side {
    std::vector<Colour> colours; // one per pixel along the side, empty when nothing was readable
  };

  Side readSide(const QImage &image, const std::vector<QRect> &unreadable, int smoothing, bool horizontal,
                int outerStart) const;

  QRect area_;
  Side top_, bottom_, left_, right_;
};
