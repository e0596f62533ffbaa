#pragma once

#include "platform/wayland/SwayTree.h"

#include <optional>
#include <vector>

// The windows the compositor shows, front first, from sway's IPC or Hyprland's; none
// where the compositor tells no window places (GNOME, KDE).
std::optional<std::vector<SwayWindow>> compositorWindows();
