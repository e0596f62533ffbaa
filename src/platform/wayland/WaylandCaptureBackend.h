// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <functional>

// The ways a Wayland session lets Vistel read the screen, best first.
enum class WaylandCaptureBackend { screencopy, kwin, portal, none };

// Which way this session offers, probed once per process: wlr-screencopy (as
// `screencopyOffered` answers, on the caller's own connection), then KWin's ScreenShot2,
// then the screenshot portal. VISTEL_WAYLAND_CAPTURE (screencopy, kwin or portal) picks one
// without probing. The D-Bus probes need a running QCoreApplication.
WaylandCaptureBackend waylandCaptureBackend(const std::function<bool()> &screencopyOffered);

// The choice from VISTEL_WAYLAND_CAPTURE's value and probes asked in order of preference;
// `offered` answers whether one way works here.
WaylandCaptureBackend chooseWaylandCapture(const QString &forced,
                                           const std::function<bool(WaylandCaptureBackend)> &offered);

// What the user reads where no way is offered: what to install.
QString noWaylandCaptureMessage();
