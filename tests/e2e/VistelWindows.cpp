// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "VistelWindows.h"

#include <cstdlib>
#include <sstream>

namespace {

// Lists vistel's visible windows through xdotool and picks the card out of them by its width
// alone. cardWindow() then takes the shadow's room off the frame, so callers get the panel they
// can see.
constexpr int shadowLeft = 12;
// The blur of 12 moved 4 down leaves 12 - 4 = 8 above and 12 + 4 = 16 below.
constexpr int shadowTop = 8;
constexpr int shadowBottom = 16;

} // namespace

std::vector<VistelWindow> vistelWindows(const XSession &session) {
  std::vector<VistelWindow> windows;
  std::istringstream ids(session.run({"xdotool", "search", "--onlyvisible", "--class", "vistel"}).out);
  for (std::string id; std::getline(ids, id);) {
    if (id.empty()) {
      continue;
    }
    const CommandResult shell = session.run({"xdotool", "getwindowgeometry", "--shell", id});
    if (!shell.ok()) {
      continue; // gone meanwhile
    }
    VistelWindow g{id};
    std::istringstream lines(shell.out);
    for (std::string line; std::getline(lines, line);) {
      const auto eq = line.find('=');
      if (eq == std::string::npos) {
        continue;
      }
      const std::string key = line.substr(0, eq);
      // The output has lines such as "WIDTH=284"; keys not named below are ignored.
      const int value = std::atoi(line.c_str() + eq + 1);
      if (key == "X") {
        g.x = value;
      } else if (key == "Y") {
        g.y = value;
      } else if (key == "WIDTH") {
        g.width = value;
      } else if (key == "HEIGHT") {
        g.height = value;
      }
    }
    windows.push_back(g);
  }
  return windows;
}

std::optional<VistelWindow> cardWindow(const XSession &session, const std::string &notId) {
  for (VistelWindow window : vistelWindows(session)) {
    // No room on the right: 12 + 272 = 284.
    if (window.width == shadowLeft + cardPanelWidth && window.id != notId) {
      window.x += shadowLeft;
      window.y += shadowTop;
      window.width = cardPanelWidth;
      // A window 200 high at y 30 becomes a panel 176 high at y 38.
      window.height -= shadowTop + shadowBottom;
      return window;
    }
  }
  return std::nullopt;
}
