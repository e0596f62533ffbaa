// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "desktop/DesktopSession.h"
#include "platform/WindowListService.h"

// Window rectangles from the compositor where it tells them (the IPC of sway or
// Hyprland, a KWin script); none where it does not (GNOME).
class WaylandWindowList : public WindowListService {
public:
  explicit WaylandWindowList(DesktopSession::Windows source) : source_(source) {}
  std::optional<std::vector<WindowRecord>> onScreenWindows() const override;
  int64_t ownProcessID() const override;

private:
  DesktopSession::Windows source_;
};
