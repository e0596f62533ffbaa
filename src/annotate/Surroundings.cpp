// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotate/Surroundings.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Averages the pixels just outside an area into one colour per position along each of its four
// sides, then blends those sides for any point inside. The constructor does all the reading
// through `readSide`, and pixels in an unreadable rectangle or outside the image are left out.
// `at` works from the stored colours alone, so the image is not needed after construction. A side
// with nothing readable stays empty and takes no part in the blend.
bool readable(const std::vector<QRect> &unreadable, int x, int y) {
  return std::none_of(unreadable.begin(), unreadable.end(), [x, y](const QRect &r) { return r.contains(x, y); });
}

} // namespace

// Each strip starts at its lowest coordinate and runs `ringWidth` pixels up from there: an area
// whose top is 100 reads rows 96 to 99. `bottom()` and `right()` still belong to the area, so
// those strips start one further.
Surroundings::Surroundings(const QImage &image, const QRect &area, const std::vector<QRect> &unreadable, int smoothing)
    : area_(area) {
  top_ = readSide(image, unreadable, smoothing, true, area.top() - ringWidth);
  bottom_ = readSide(image, unreadable, smoothing, true, area.bottom() + 1);
  left_ = readSide(image, unreadable, smoothing, false, area.left() - ringWidth);
  right_ = readSide(image, unreadable, smoothing, false, area.right() + 1);
}

Surroundings::Side Surroundings::readSide(const QImage &image, const std::vector<QRect> &unreadable, int smoothing,
                                          bool horizontal, int outerStart) const {
  // A horizontal side is the strip above or below, with one position per column; otherwise
  // positions are rows. The ring's corners are never read.
  const int length = horizontal ? area_.width() : area_.height();
  // Sums and counts per position along the side, as running totals for the smoothing window.
  std::vector<std::array<double, 4>> totals(static_cast<size_t>(length) + 1, {0, 0, 0, 0});
  for (int i = 0; i < length; ++i) {
    std::array<double, 4> sum{0, 0, 0, 0};
    for (int depth = 0; depth < ringWidth; ++depth) {
      const int x = horizontal ? area_.left() + i : outerStart + depth;
      const int y = horizontal ? outerStart + depth : area_.top() + i;
      if (!image.rect().contains(x, y) || !readable(unreadable, x, y)) {
        continue;
      }
      // The cast takes each pixel as a 32-bit `QRgb`, so the image must be in a format laid out
      // that way.
      const QRgb pixel = reinterpret_cast<const QRgb *>(image.constScanLine(y))[x];
      sum[0] += qRed(pixel);
      sum[1] += qGreen(pixel);
      sum[2] += qBlue(pixel);
      sum[3] += 1;
    }
    // Entry i + 1 holds the sums of positions 0 to i, so any window's sum is the difference of two
    // entries, whatever its length.
    for (size_t c = 0; c < 4; ++c) {
      totals[static_cast<size_t>(i) + 1][c] = totals[static_cast<size_t>(i)][c] + sum[c];
    }
  }
  Side side;
  // Past this point at least one position has a colour, which the search for the nearest one below
  // relies on.
  if (totals.back()[3] == 0) {
    return side;
  }
  // The window is centred, so a smoothing of 8 or 9 both give a reach of 4 and average 9
  // positions. Near the ends it is cut short: position 0 averages 0 to 4.
  const int reach = std::max(0, smoothing / 2);
  std::vector<std::optional<Colour>> smoothed(static_cast<size_t>(length));
  for (int i = 0; i < length; ++i) {
    const auto &from = totals[static_cast<size_t>(std::max(0, i - reach))];
    const auto &to = totals[static_cast<size_t>(std::min(length, i + reach + 1))];
    const double count = to[3] - from[3];
    if (count > 0) {
      smoothed[static_cast<size_t>(i)] =
          Colour{static_cast<float>((to[0] - from[0]) / count), static_cast<float>((to[1] - from[1]) / count),
                 static_cast<float>((to[2] - from[2]) / count)};
    }
  }
  // Where a stretch had nothing readable, the nearest colour along the side stands in.
  std::vector<int> nearest(static_cast<size_t>(length), -1);
  for (int i = 0, found = -1; i < length; ++i) {
    found = smoothed[static_cast<size_t>(i)] ? i : found;
    nearest[static_cast<size_t>(i)] = found;
  }
  // The first pass found the nearest colour at or before each position; this one looks from the
  // other end and replaces it only if strictly closer. With colours at 2 and 8 only, position 5
  // keeps 2 and position 6 takes 8.
  for (int i = length - 1, found = -1; i >= 0; --i) {
    found = smoothed[static_cast<size_t>(i)] ? i : found;
    int &best = nearest[static_cast<size_t>(i)];
    if (found >= 0 && (best < 0 || found - i < i - best)) {
      best = found;
    }
  }
  side.colours.reserve(static_cast<size_t>(length));
  for (const int index : nearest) {
    side.colours.push_back(*smoothed[static_cast<size_t>(index)]);
  }
  return side;
}

QRgb Surroundings::at(double x, double y) const {
  // Positions beyond the ends use the end colour. The side must not be empty, or `size() - 1`
  // would wrap around; the loop below skips such sides first.
  const auto sample = [](const Side &side, double position) -> const Colour & {
    const auto index = static_cast<size_t>(std::clamp(position, 0.0, static_cast<double>(side.colours.size() - 1)));
    return side.colours[index];
  };
  const double alongX = x - area_.left();
  const double alongY = y - area_.top();
  struct Weighted {
    const Side *side;
    double position;
    double distance;
  };
  // Distances run from a pixel's centre to the area's edge, so the outermost row or column is 0.5
  // away from its own side.
  const std::array<Weighted, 4> sides{{
      {&top_, alongX, alongY + 0.5},
      {&bottom_, alongX, area_.bottom() + 0.5 - y},
      {&left_, alongY, alongX + 0.5},
      {&right_, alongY, area_.right() + 0.5 - x},
  }};
  double red = 0, green = 0, blue = 0, total = 0;
  for (const Weighted &w : sides) {
    if (w.side->colours.empty()) {
      continue;
    }
    // The floor of 0.5 prevents a division by zero for points on or past an edge. Weights fall
    // with the square of the distance: of two sides 1 and 3 pixels away, the nearer gives 90% of
    // the colour.
    const double d = std::max(0.5, w.distance);
    const double weight = 1 / (d * d);
    const Colour &c = sample(*w.side, w.position);
    red += weight * c[0];
    green += weight * c[1];
    blue += weight * c[2];
    total += weight;
  }
  if (total == 0) {
    return qRgb(128, 128, 128);
  }
  const auto channel = [total](double sum) { return std::clamp(static_cast<int>(std::lround(sum / total)), 0, 255); };
  return qRgb(channel(red), channel(green), channel(blue));
}
