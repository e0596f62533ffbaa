// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/ScreenInfo.h"

#include <memory>
#include <vector>

class OverlayWindow;
class Surfaces;

// Overlay windows kept hidden between sessions. A new full-screen window needs its
// whole backing store in fresh memory (over 30 MB for a 4K screen), which costs far more
// than showing a kept one again; the windows of the last session wait for the next.
class OverlayPool {
public:
  OverlayPool();
  ~OverlayPool();
  OverlayPool(const OverlayPool &) = delete;
  OverlayPool &operator=(const OverlayPool &) = delete;

  // A kept window that fits `screen`, or a new one.
  std::unique_ptr<OverlayWindow> take(const ScreenInfo &screen, bool seeThrough);
  // Keeps the hidden windows of the session that just ended; older ones are let go.
  void keep(std::vector<std::unique_ptr<OverlayWindow>> windows);
  // Makes a hidden window for each of `screens` that has none kept, ahead of the first
  // session: the first overlay then comes up as fast as later ones.
  void prepare(const std::vector<ScreenInfo> &screens, bool seeThrough, Surfaces &surfaces);
  size_t size() const { return windows_.size(); }

private:
  std::vector<std::unique_ptr<OverlayWindow>> windows_;
};
