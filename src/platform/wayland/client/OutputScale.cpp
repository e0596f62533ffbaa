// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/client/OutputScale.h"

#include <algorithm>
#include <cmath>
#include <wayland-client-protocol.h>

QSize OutputScale::shown(const QSize &modePixels, int32_t transform) {
  switch (transform) {
  case WL_OUTPUT_TRANSFORM_90:
  case WL_OUTPUT_TRANSFORM_270:
  case WL_OUTPUT_TRANSFORM_FLIPPED_90:
  case WL_OUTPUT_TRANSFORM_FLIPPED_270:
    return modePixels.transposed();
  default:
    return modePixels;
  }
}

double OutputScale::of(const QSize &modePixels, int32_t transform, const QSize &logical, int wholeScale) {
  const QSize pixels = shown(modePixels, transform);
  if (pixels.isEmpty() || logical.isEmpty()) {
    return std::max(1, wholeScale);
  }
  // The logical size is the mode over the scale made whole, so the plain ratio is a little
  // off where that was not whole (2560 / 1706 for 1.5). Compositors scale in 120ths
  // (wp-fractional-scale) or by the user's number, mostly such a one: the nearest 120th
  // that gives the same logical size is the scale.
  const bool wider = pixels.width() >= pixels.height();
  const double ratio = wider ? static_cast<double>(pixels.width()) / logical.width()
                             : static_cast<double>(pixels.height()) / logical.height();
  const double snapped = std::round(ratio * 120) / 120;
  const auto fits = [snapped](int device, int points) { return std::abs(device / snapped - points) < 1; };
  return fits(pixels.width(), logical.width()) && fits(pixels.height(), logical.height()) ? snapped : ratio;
}

QRect OutputScale::devicePixels(const QRect &logical, double scale) {
  // A scale that is a ratio of whole numbers may land a hair below a whole pixel.
  constexpr double slack = 1e-6;
  const auto pixels = [scale](int points) { return static_cast<int>(std::floor(points * scale + slack)); };
  return {pixels(logical.x()), pixels(logical.y()), std::max(1, pixels(logical.width())),
          std::max(1, pixels(logical.height()))};
}
