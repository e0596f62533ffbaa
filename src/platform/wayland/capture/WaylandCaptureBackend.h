// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "desktop/DesktopSession.h"

#include <QString>
#include <functional>

// The ways a Wayland session lets Vistel read the screen: screencopy, kwin, portal, none.
using WaylandCaptureBackend = DesktopSession::Capture;

// The choice from VISTEL_WAYLAND_CAPTURE's value (screencopy, kwin or portal, which picks one
// without probing) and probes asked in order of preference, best first: wlr-screencopy, KWin's
// ScreenShot2, the screenshot portal. `offered` answers whether one way works here.
WaylandCaptureBackend chooseWaylandCapture(const QString &forced,
                                           const std::function<bool(WaylandCaptureBackend)> &offered);

// What the user reads where no way is offered: what to install.
QString noWaylandCaptureMessage();
