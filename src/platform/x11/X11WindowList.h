// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/WindowListService.h"

#include <memory>

// The window manager's client list (EWMH), front to back, with each window's frame
// including its decorations.
class X11WindowList : public WindowListService {
public:
  X11WindowList();
  ~X11WindowList() override;
  X11WindowList(const X11WindowList &) = delete;
  X11WindowList &operator=(const X11WindowList &) = delete;

  std::optional<std::vector<WindowRecord>> onScreenWindows() const override;
  int64_t ownProcessID() const override;

  // Layers given to windows that are not ordinary application windows.
  static constexpr int64_t desktopLayer = -1000;
  static constexpr int64_t dockLayer = 20;
  static constexpr int64_t popUpLayer = 101;
  static constexpr int64_t overrideRedirectLayer = 1000;

private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};
