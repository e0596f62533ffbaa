// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/windows/HyprlandClients.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <algorithm>
#include <limits>

namespace {

// Turns Hyprland's JSON into a list of visible windows, front first. The workspaces on show are
// gathered from the monitors first, then each client is filtered against them and given a depth
// key, and sorting by that key gives the order. Id 0 and a missing id are left out of the set, so
// a client that names no workspace never matches.
QSet<qint64> shownWorkspaces(const QJsonDocument &monitors) {
  QSet<qint64> shown;
  for (const auto &value : monitors.array()) {
    const QJsonObject monitor = value.toObject();
    for (const char *key : {"activeWorkspace", "specialWorkspace"}) {
      const QJsonObject workspace = monitor.value(QLatin1String(key)).toObject();
      if (workspace.contains(QStringLiteral("id")) && workspace.value(QStringLiteral("id")).toInteger() != 0) {
        shown.insert(workspace.value(QStringLiteral("id")).toInteger());
      }
    }
  }
  return shown;
}

// How far back a window lies: full screen, floating, tiled; then the focus order.
std::pair<int, qint64> depthOf(const QJsonObject &client) {
  const QJsonValue fullscreen = client.value(QStringLiteral("fullscreen"));
  // The state is read as a boolean or as a number; toInt() on a boolean would give 0 and miss a
  // full-screen window.
  const bool isFullscreen = fullscreen.isBool() ? fullscreen.toBool() : fullscreen.toInt() != 0;
  const int layer = isFullscreen ? 0 : client.value(QStringLiteral("floating")).toBool() ? 1 : 2;
  // Pairs compare by layer first: a floating window at {1, 3} comes before a tiled one at {2, 0}.
  // A window without a focus number goes last in its layer.
  return {layer, client.value(QStringLiteral("focusHistoryID")).toInteger(std::numeric_limits<qint64>::max())};
}

} // namespace

std::vector<SwayWindow> hyprlandWindows(const QJsonDocument &clients, const QJsonDocument &monitors) {
  const QSet<qint64> shown = shownWorkspaces(monitors);
  std::vector<std::pair<std::pair<int, qint64>, SwayWindow>> found;
  for (const auto &value : clients.array()) {
    const QJsonObject client = value.toObject();
    const QJsonArray at = client.value(QStringLiteral("at")).toArray();
    const QJsonArray size = client.value(QStringLiteral("size")).toArray();
    const qint64 workspace =
        client.value(QStringLiteral("workspace")).toObject().value(QStringLiteral("id")).toInteger();
    bool validAddress = false;
    const qulonglong address = client.value(QStringLiteral("address")).toString().toULongLong(&validAddress, 16);
    // A missing "mapped" counts as mapped and a missing "hidden" as not hidden, but a bad address,
    // place or size drops the window.
    if (!client.value(QStringLiteral("mapped")).toBool(true) || client.value(QStringLiteral("hidden")).toBool() ||
        !shown.contains(workspace) || at.size() != 2 || size.size() != 2 || !validAddress) {
      continue;
    }
    SwayWindow window;
    // For example, address 0x55d0c1a2b3c0 gives the id 0xc1a2b3c0.
    window.id = static_cast<uint32_t>(address & 0xffffffffU);
    window.rect = QRect(at[0].toInt(), at[1].toInt(), size[0].toInt(), size[1].toInt());
    window.pid = client.value(QStringLiteral("pid")).toInteger();
    window.appName = client.value(QStringLiteral("class")).toString();
    window.title = client.value(QStringLiteral("title")).toString();
    if (!window.rect.isEmpty()) {
      found.emplace_back(depthOf(client), window);
    }
  }
  // Stable, so windows with equal keys stay in the order Hyprland listed them.
  std::stable_sort(found.begin(), found.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
  std::vector<SwayWindow> windows;
  windows.reserve(found.size());
  for (auto &entry : found) {
    windows.push_back(std::move(entry.second));
  }
  return windows;
}
