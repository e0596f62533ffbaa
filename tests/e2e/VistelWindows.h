// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "XSession.h"

#include <optional>
#include <string>
#include <vector>

// The windows a running vistel shows on an X session, as xdotool sees them.
struct VistelWindow {
  std::string id;
  int x = 0, y = 0, width = 0, height = 0;
};

// The mapped windows of the running vistel with their frames.
std::vector<VistelWindow> vistelWindows(const XSession &session);

// The card's panel: 260 points of card and a 12-point gap, in a window with room for its
// shadow on every side but the screen's edge (blur 12, 4 down).
constexpr int cardPanelWidth = 272;

// The card's own frame (its window less the shadow's room), other than the card `notId`.
std::optional<VistelWindow> cardWindow(const XSession &session, const std::string &notId = {});
