// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/Screens.h"

// Screens a test lays out in global space.
class FakeScreens : public Screens {
public:
  std::vector<ScreenInfo> screens() const override { return list; }
  std::optional<ScreenInfo> mainScreen() const override {
    return list.empty() ? std::nullopt : std::optional<ScreenInfo>(list.front());
  }

  // Adds a screen whose visible frame is its frame; returns it.
  ScreenInfo &add(const QRectF &frame, double scale = 1.0, uint32_t displayID = 0);

  std::vector<ScreenInfo> list;
};
