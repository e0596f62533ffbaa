// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/wayland/windows/SwayTree.h"

#include <chrono>
#include <optional>
#include <vector>

// KWin's windows, told by a script KWin runs (org.kde.kwin.Scripting on the session bus):
// the script is written to a private file, loaded, run and unloaded again, and hands the
// list back to an object this process shows on the bus while it waits.
class KWinWindowQuery {
public:
  static constexpr const char *service = "org.kde.KWin";

  // Whether KWin is on the session bus.
  static bool offered();

  // The windows KWin shows, front first, in its logical space; none when KWin is not there,
  // refuses, or does not answer within `timeout`. After a request that timed out KWin is
  // left alone for a while, so a selection does not wait for it each time.
  static std::optional<std::vector<SwayWindow>> windows(std::chrono::milliseconds timeout);
};
