// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/windows/SwayTree.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

QRect rectOf(const QJsonObject &object) {
  return {object.value(QStringLiteral("x")).toInt(), object.value(QStringLiteral("y")).toInt(),
          object.value(QStringLiteral("width")).toInt(), object.value(QStringLiteral("height")).toInt()};
}

// A missing "nodes" reads as an empty array, so a view without that field still passes.
bool isView(const QJsonObject &node) {
  // Views carry a pid; containers and workspaces do not.
  return node.contains(QStringLiteral("pid")) && node.value(QStringLiteral("nodes")).toArray().isEmpty();
}

SwayWindow windowOf(const QJsonObject &node) {
  SwayWindow window;
  // The JSON id is wider than the field, so only its low 32 bits are kept.
  window.id = static_cast<uint32_t>(node.value(QStringLiteral("id")).toInteger());
  window.rect = rectOf(node.value(QStringLiteral("rect")).toObject());
  window.pid = node.value(QStringLiteral("pid")).toInteger();
  window.appName = node.value(QStringLiteral("app_id")).toString();
  // A null or missing app_id reads as an empty string, which sends X11 windows to their class
  // name.
  if (window.appName.isEmpty()) {
    window.appName =
        node.value(QStringLiteral("window_properties")).toObject().value(QStringLiteral("class")).toString();
  }
  window.title = node.value(QStringLiteral("name")).toString();
  return window;
}

// Walks the tree depth first and appends in the order sway lists the nodes. The floating flag is
// handed down: once a branch is entered through floating_nodes, everything below it stays
// floating, even the children in a floating container's plain nodes.
void collect(const QJsonObject &node, bool floating, std::vector<SwayWindow> &tiled,
             std::vector<SwayWindow> &floatingOnes) {
  if (isView(node)) {
    // Without the "visible" field (older sway) every view counts.
    if (node.value(QStringLiteral("visible")).toBool(true) &&
        !rectOf(node.value(QStringLiteral("rect")).toObject()).isEmpty()) {
      (floating ? floatingOnes : tiled).push_back(windowOf(node));
    }
    return;
  }
  for (const auto &child : node.value(QStringLiteral("floating_nodes")).toArray()) {
    collect(child.toObject(), true, tiled, floatingOnes);
  }
  for (const auto &child : node.value(QStringLiteral("nodes")).toArray()) {
    collect(child.toObject(), floating, tiled, floatingOnes);
  }
}

} // namespace

std::vector<SwayWindow> swayWindows(const QJsonDocument &tree) {
  std::vector<SwayWindow> tiled;
  std::vector<SwayWindow> floating;
  // An answer that is no JSON object reads as an empty one, so the result is an empty list.
  collect(tree.object(), false, tiled, floating);
  // Floating windows lie over tiled ones; among floating ones sway lists the top last.
  std::vector<SwayWindow> frontFirst(floating.rbegin(), floating.rend());
  // With floating windows A, B and tiled ones C, D in tree order, the result is B, A, C, D.
  frontFirst.insert(frontFirst.end(), tiled.begin(), tiled.end());
  return frontFirst;
}
