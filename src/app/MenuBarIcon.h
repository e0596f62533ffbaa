// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>

// The status item's icon: four rounded corner brackets of a square around a dot,
// drawn by code in one colour on an 18 × 18 point square.
namespace MenuBarIcon {

inline constexpr double side = 18;
inline constexpr double lineWidth = 1.7;
inline constexpr const char *accessibilityDescription = "Vistel";

// The brackets as one open path, in the icon's own points with the origin at the
// top-left (y down), ready to stroke.
QPainterPath bracketsPath();
// The centre dot, in the same space.
QRectF dotRect();
// The icon drawn `pixels` pixels square in `color` on a transparent ground.
QImage image(int pixels, const QColor &color);

} // namespace MenuBarIcon
