// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QRect>
#include <cstdint>
#include <vector>

// Hides an area behind what looks like a strong blur, built only from the area's surroundings
// (a ring just outside it) and smooth random noise, never from the pixels it covers: two
// different secrets under the same box give the same picture up to the noise.
namespace Blur {

// How many levels the noise darkens a light colour (lightens a dark one) at most: more than a
// pixelate block's, so the area reads as blurred shapes.
inline constexpr int noiseAmplitude = 48;

// The size of the noise's soft blobs for an area: as coarse as a pixelate block.
int grain(const QRect &area);

// Blurs `area` (clipped to the picture) of `image` in place, fully opaque; `seed` drives the
// noise. Ring pixels inside `unreadable` (other hidden areas) are never read.
void apply(QImage &image, const QRect &area, uint32_t seed, const std::vector<QRect> &unreadable = {});

} // namespace Blur
