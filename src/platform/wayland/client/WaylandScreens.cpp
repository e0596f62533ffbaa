// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/client/WaylandScreens.h"

#include "platform/wayland/client/OutputScales.h"

// Takes Qt's screens and replaces the scale of each with the one its output reports, matched by
// name; the rest stays as Qt gave it. Qt's own scale goes along as the fallback, so a screen the
// compositor does not describe keeps it.
WaylandScreens::WaylandScreens(std::shared_ptr<const OutputScales> scales) : scales_(std::move(scales)) {}

ScreenInfo WaylandScreens::scaled(ScreenInfo screen) const {
  screen.backingScaleFactor = scales_->of(screen.name, screen.backingScaleFactor);
  return screen;
}

std::vector<ScreenInfo> WaylandScreens::screens() const {
  std::vector<ScreenInfo> list = qt_.screens();
  for (ScreenInfo &screen : list) {
    screen = scaled(std::move(screen));
  }
  return list;
}

std::optional<ScreenInfo> WaylandScreens::mainScreen() const {
  std::optional<ScreenInfo> main = qt_.mainScreen();
  return main ? std::optional(scaled(std::move(*main))) : std::nullopt;
}
