// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "desktop/DesktopSession.h"
#include "platform/wayland/windows/SwayTree.h"

#include <optional>
#include <vector>

// The windows the compositor shows, front first, in its logical space: from sway's IPC,
// Hyprland's, or a KWin script; none where the compositor tells no window places (GNOME).
std::optional<std::vector<SwayWindow>> compositorWindows(DesktopSession::Windows source);
