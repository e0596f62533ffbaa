// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QRect>
#include <QSize>
#include <vector>

class QPainterPath;
class QRectF;

// Shapes given in points, turned into the device pixels a window's native surface has
// at a scale factor, clipped to that surface's size.
namespace DevicePixels {
// The pixels at least half covered by `shape`: a pixel wholly outside it is never
// among them. Rectangles in rows, from the top.
std::vector<QRect> covered(const QPainterPath &shape, qreal scale, const QSize &deviceSize);
// Every pixel `rect` touches.
QRect touched(const QRectF &rect, qreal scale, const QSize &deviceSize);
} // namespace DevicePixels
