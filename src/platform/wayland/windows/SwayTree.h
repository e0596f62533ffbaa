// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QJsonDocument>
#include <QRect>
#include <QString>
#include <cstdint>
#include <vector>

// A window (a view) in the answer to sway's get_tree.
struct SwayWindow {
  uint32_t id = 0;
  QRect rect; // logical compositor space, borders included
  int64_t pid = 0;
  QString appName; // the Wayland app_id, or the X11 class under Xwayland
  QString title;
  bool operator==(const SwayWindow &) const = default;
};

// The windows sway shows now, the ones in front first: floating windows over tiled
// ones, each group as sway lists it. Hidden windows (other workspaces, tabs behind)
// are left out.
std::vector<SwayWindow> swayWindows(const QJsonDocument &tree);
