// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPoint>
#include <Qt>
#include <cstdint>

// The meaning of Wayland pointer events in Qt's terms.
namespace PointerEvents {

// The Qt button of a Linux input button code (BTN_LEFT …); NoButton for one Qt has no name for.
Qt::MouseButton button(uint32_t linuxCode);
// The wheel turn of a wl_pointer axis event (axis 0 vertical, 1 horizontal; `value` in
// surface units, 10 a notch, positive down or right) as Qt's angle delta (120 a notch,
// positive up or left).
QPoint angleDelta(uint32_t axis, double value);

} // namespace PointerEvents
