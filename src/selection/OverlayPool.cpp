// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "selection/OverlayPool.h"

#include "selection/OverlayWindow.h"

#include <algorithm>

// Defined here, where OverlayWindow is a complete type, since destroying the kept windows needs
// its destructor.
OverlayPool::OverlayPool() = default;
OverlayPool::~OverlayPool() = default;

std::unique_ptr<OverlayWindow> OverlayPool::take(const ScreenInfo &screen, bool seeThrough) {
  // Position is not compared, as placing the window sets its frame anew.
  const auto fits = std::find_if(windows_.begin(), windows_.end(), [&](const auto &window) {
    return window->seeThrough() == seeThrough && window->frame().size() == screen.frame.size() &&
           window->screen().backingScaleFactor == screen.backingScaleFactor;
  });
  if (fits == windows_.end()) {
    return std::make_unique<OverlayWindow>(seeThrough);
  }
  // The window leaves the pool with its ownership, so two equal screens never get the same one.
  std::unique_ptr<OverlayWindow> window = std::move(*fits);
  windows_.erase(fits);
  return window;
}

void OverlayPool::prepare(const std::vector<ScreenInfo> &screens, bool seeThrough, Surfaces &surfaces) {
  std::vector<std::unique_ptr<OverlayWindow>> ready;
  for (const ScreenInfo &screen : screens) {
    std::unique_ptr<OverlayWindow> window = take(screen, seeThrough);
    window->prepare(screen, surfaces);
    ready.push_back(std::move(window));
  }
  // Kept windows that fitted none of the screens are still in the pool here and are destroyed as
  // the new list replaces it.
  keep(std::move(ready));
}

void OverlayPool::keep(std::vector<std::unique_ptr<OverlayWindow>> windows) {
  windows_ = std::move(windows);
}
