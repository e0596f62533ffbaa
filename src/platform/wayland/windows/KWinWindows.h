// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/wayland/windows/SwayTree.h"

#include <QJsonDocument>
#include <vector>

// The windows KWin shows now, front first, from the list its window script hands back:
// one object per window, the bottom one first, each with its frame geometry (x, y, width,
// height in KWin's logical space), caption, resourceClass, pid, internal id and the flags
// minimized, onCurrentDesktop (on the shown desktop and activity), normalWindow, dialog and
// deleted. Only normal windows and dialogs that are shown count. A window's id is the first
// 32 bits of its internal id.
std::vector<SwayWindow> kwinWindows(const QJsonDocument &answer);
