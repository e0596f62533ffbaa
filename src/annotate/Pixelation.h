// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QRect>
#include <cstdint>
#include <vector>

// Hides an area behind coarse blocks that take nothing from the pixels they cover: each block
// is coloured from the area's surroundings (a ring just outside it) plus random noise, so the
// blocks are no low-resolution copy of what was there, and two different secrets under the
// same box give the same blocks up to the noise.
namespace Pixelation {

inline constexpr int minimumBlock = 12;
inline constexpr int noiseAmplitude = 24; // each block's lightness moves by up to this many levels

// The block side for an area: at least minimumBlock, larger for tall areas so a line of big
// text spans at most about three blocks.
int blockSize(const QRect &area);

// `colour` moved by `amount` (0..noiseAmplitude) levels towards mid-grey on all three channels:
// darker on a light colour, lighter on a dark one, so the noise shows on white and black alike
// and keeps the colour's hue.
QRgb withNoise(QRgb colour, int amount);

// Pixelates `area` (clipped to the picture) of `image` in place, blocks aligned to the area's
// top-left corner. `seed` drives the noise; every block is written fully opaque. Ring pixels
// inside `unreadable` (other hidden areas) are never read.
void apply(QImage &image, const QRect &area, uint32_t seed, const std::vector<QRect> &unreadable = {});

} // namespace Pixelation
