// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/CompositorWindows.h"

#include "platform/wayland/HyprlandClients.h"
#include "platform/wayland/HyprlandIpc.h"
#include "platform/wayland/KWinWindowQuery.h"
#include "platform/wayland/SwayIpc.h"

namespace {

// KWin answers in milliseconds; a selection waits no longer than this for it.
constexpr std::chrono::milliseconds kwinPatience{1500};

} // namespace

// The first compositor found in the environment settles the answer. When its socket is set but a
// query fails, the result is none and the later ones are not tried, so none means "not known"
// while an empty list means "no windows".
std::optional<std::vector<SwayWindow>> compositorWindows() {
  if (const QString swaySocket = SwayIpc::socketFromEnvironment(); !swaySocket.isEmpty()) {
    SwayIpc sway(swaySocket);
    if (const std::optional<QJsonDocument> tree = sway.ask(SwayIpc::getTree)) {
      return swayWindows(*tree);
    }
    return std::nullopt;
  }
  if (const QString hyprSocket = HyprlandIpc::socketFromEnvironment(); !hyprSocket.isEmpty()) {
    HyprlandIpc hyprland(hyprSocket);
    const std::optional<QJsonDocument> clients = hyprland.ask("j/clients");
    const std::optional<QJsonDocument> monitors = hyprland.ask("j/monitors");
    // Hyprland's windows are worked out from both answers together, so one without the other
    // counts as a failure.
    if (clients && monitors) {
      return hyprlandWindows(*clients, *monitors);
    }
    return std::nullopt;
  }
  // KWin comes last, asked only when neither socket is set.
  if (KWinWindowQuery::offered()) {
    return KWinWindowQuery::windows(kwinPatience);
  }
  return std::nullopt;
}
