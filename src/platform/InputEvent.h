// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/KeyEvent.h"

#include <QPointF>
#include <cstdint>

// Coordinates: global points (origin at the bottom-left of the primary screen, y up).

// A mouse or key event delivered to the application, in the system's vocabulary.
struct InputEvent {
  // Type numbers double as bit positions of EventMonitor masks.
  enum Type : uint8_t {
    leftMouseDown = 1,
    leftMouseUp = 2,
    rightMouseDown = 3,
    rightMouseUp = 4,
    mouseMoved = 5,
    leftMouseDragged = 6,
    keyDown = 10,
    keyUp = 11,
    otherMouseDown = 25,
    otherMouseUp = 26,
  };
  static constexpr uint64_t maskOf(Type type) { return 1ULL << type; }

  Type type = keyDown;
  KeyEvent key;     // for key events
  QPointF location; // global points, for mouse events
};
