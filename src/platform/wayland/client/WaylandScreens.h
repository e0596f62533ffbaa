// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/qt/QtScreens.h"

#include <memory>

class OutputScales;

// Qt's screens on a Wayland session, each with the scale its output truly has: a
// fractional one where the compositor scales by a fraction, which Qt 6.4 rounds up.
class WaylandScreens : public Screens {
public:
  explicit WaylandScreens(std::shared_ptr<const OutputScales> scales);

  std::vector<ScreenInfo> screens() const override;
  std::optional<ScreenInfo> mainScreen() const override;

private:
  ScreenInfo scaled(ScreenInfo screen) const;

  QtScreens qt_;
  std::shared_ptr<const OutputScales> scales_;
};
