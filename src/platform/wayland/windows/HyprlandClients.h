// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/wayland/windows/SwayTree.h"

#include <QJsonDocument>
#include <vector>

// The windows Hyprland shows now, from its answers to "j/clients" and "j/monitors": mapped,
// not hidden, on a workspace some monitor shows (its special one included). Front first:
// full-screen windows, then floating ones, then tiled ones, each group by how recently it
// had the focus. A window's id is the low half of its address.
std::vector<SwayWindow> hyprlandWindows(const QJsonDocument &clients, const QJsonDocument &monitors);
