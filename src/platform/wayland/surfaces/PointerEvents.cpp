// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/surfaces/PointerEvents.h"

#include <cmath>
#include <linux/input-event-codes.h>

namespace PointerEvents {

Qt::MouseButton button(uint32_t linuxCode) {
  switch (linuxCode) {
  case BTN_LEFT:
    return Qt::LeftButton;
  case BTN_RIGHT:
    return Qt::RightButton;
  case BTN_MIDDLE:
    return Qt::MiddleButton;
  case BTN_SIDE:
    return Qt::BackButton;
  case BTN_EXTRA:
    return Qt::ForwardButton;
  default:
    return Qt::NoButton;
  }
}

QPoint angleDelta(uint32_t axis, double value) {
  // Wayland scrolls content by about 10 units a notch, in the direction Qt calls negative.
  const int angle = int(std::lround(-value * 12));
  return axis == 0 ? QPoint(0, angle) : QPoint(angle, 0);
}

} // namespace PointerEvents
