// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QRect>
#include <QSize>
#include <cstdint>

// How many device pixels an output shows per logical pixel. A compositor may scale an
// output by a fraction (sway's `output scale 1.25`) while telling clients only the whole
// number above it (wl_output.scale, and so Qt 6.4's device pixel ratio): the true scale is
// the output's pixels (its current mode, turned as the output is) over its logical size
// (xdg-output), taken to the nearest 120th where that gives the same logical size.
namespace OutputScale {
// `transform` is the output's wl_output transform; `wholeScale` its wl_output.scale, the
// answer when the mode or the logical size is not known.
double of(const QSize &modePixels, int32_t transform, const QSize &logical, int wholeScale);
// The mode's pixels as the output shows them: turned a quarter (90° or 270°, flipped or
// not), width and height swap.
QSize shown(const QSize &modePixels, int32_t transform);
// The device pixels that show `logical` (relative to an output's top-left) at `scale`: its
// origin and its size each scaled and cut down to whole pixels, as wlroots' screencopy
// copies a region and grim sizes its picture. Exact wherever the edges fall on whole
// device pixels; at least one pixel each way.
QRect devicePixels(const QRect &logical, double scale);
} // namespace OutputScale
