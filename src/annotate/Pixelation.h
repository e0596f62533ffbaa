// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QRect>
#include <cstdint>

// Hides an area behind coarse blocks. Each block takes the average colour of the pixels under
// it plus random noise, so neither a block's shape nor its exact colour keeps what was there.
namespace Pixelation {

inline constexpr int minimumBlock = 12;
inline constexpr int noiseAmplitude = 10; // each channel moves by up to this many levels

// The block side for an area: at least minimumBlock, larger for tall areas so a line of big
// text spans at most about three blocks.
int blockSize(const QRect &area);

// Pixelates `area` (clipped to the picture) of `image` in place, blocks aligned to the area's
// top-left corner. `seed` drives the noise; every block is written fully opaque.
void apply(QImage &image, const QRect &area, uint32_t seed);

} // namespace Pixelation
