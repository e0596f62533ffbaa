// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/Screens.h"

class QScreen;

// Qt's screens, primary first, converted to global space.
class QtScreens : public Screens {
public:
  std::vector<ScreenInfo> screens() const override;
  std::optional<ScreenInfo> mainScreen() const override;
  // The stable number of an output, the ScreenInfo::displayID of its screen.
  static uint32_t displayID(const QScreen &screen);
};
