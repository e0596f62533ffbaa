// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/windows/CompositorWindows.h"

#include "platform/wayland/windows/HyprlandClients.h"
#include "platform/wayland/windows/HyprlandIpc.h"
#include "platform/wayland/windows/KWinWindowQuery.h"
#include "platform/wayland/windows/SwayIpc.h"

namespace {

// KWin answers in milliseconds; a selection waits no longer than this for it.
constexpr std::chrono::milliseconds kwinPatience{1500};

} // namespace

// An empty list and no list differ: the first means the compositor answered but no window
// qualified, the second that it gave no usable answer.
std::optional<std::vector<SwayWindow>> compositorWindows(DesktopSession::Windows source) {
  switch (source) {
  case DesktopSession::Windows::sway:
    if (const std::optional<QJsonDocument> tree = SwayIpc(SwayIpc::socketFromEnvironment()).ask(SwayIpc::getTree)) {
      return swayWindows(*tree);
    }
    break;
  case DesktopSession::Windows::hyprland: {
    HyprlandIpc hyprland(HyprlandIpc::socketFromEnvironment());
    const std::optional<QJsonDocument> clients = hyprland.ask("j/clients");
    // Both answers are needed: the clients name their workspaces, the monitors tell which of those
    // are on show. Each ask() makes its own connection and has its own timeout, so the two waits
    // can add up.
    const std::optional<QJsonDocument> monitors = hyprland.ask("j/monitors");
    if (clients && monitors) {
      return hyprlandWindows(*clients, *monitors);
    }
    break;
  }
  case DesktopSession::Windows::kwinScript:
    return KWinWindowQuery::windows(kwinPatience);
  // No list is made for these sources.
  case DesktopSession::Windows::x11:
  case DesktopSession::Windows::none:
    break;
  }
  return std::nullopt;
}
