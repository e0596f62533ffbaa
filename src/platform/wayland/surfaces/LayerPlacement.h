// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QRect>
#include <optional>
#include <vector>

// Where a layer surface goes for a window frame in the compositor's logical space: the
// output it lies on (most of its area, else the nearest), anchored at that output's
// top-left corner, offset by margins, at the frame's size.
struct LayerPlacement {
  size_t output = 0; // index into the outputs given
  int top = 0;       // margins from the output's top and left edges (negative past them)
  int left = 0;
  QSize size;

  bool operator==(const LayerPlacement &) const = default;

  static std::optional<LayerPlacement> of(const QRect &frame, const std::vector<QRect> &outputs);
};
