// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/ScreenInfo.h"

#include <optional>
#include <vector>

// Coordinates: global points (origin at the bottom-left of the primary screen, y up).

// The screens in order; the first is the primary one.
class Screens {
public:
  virtual ~Screens() = default;
  virtual std::vector<ScreenInfo> screens() const = 0;
  // The fallback screen when the pointer is on none; may be missing.
  virtual std::optional<ScreenInfo> mainScreen() const = 0;

  // The first screen whose frame contains `point`, else the main screen.
  std::optional<ScreenInfo> screenContaining(const QPointF &point) const {
    for (const ScreenInfo &screen : screens()) {
      if (rectContainsPoint(screen.frame, point)) {
        return screen;
      }
    }
    return mainScreen();
  }
};
