// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "desktop/DesktopSession.h"
#include "platform/DesktopNotifications.h"

#include <QString>
#include <functional>
#include <memory>

// Where the toast and the card show on a Wayland session: in panels (layer surfaces where
// the compositor offers wlr-layer-shell, Qt's own windows elsewhere) or as the desktop's
// notifications.
enum class WaylandFeedback { panels, notifications };

// The choice from VISTEL_WAYLAND_FEEDBACK's value ("panels" or "notifications"; anything
// else lets the session decide): panels where the compositor places them exactly, else
// notifications. `layerShellOffered` is asked only when the session decides.
WaylandFeedback chooseWaylandFeedback(const QString &forced, const std::function<bool()> &layerShellOffered);

// The desktop's notifications where the session shows the feedback as notifications;
// otherwise the panels stay (a service that never replaces them).
std::unique_ptr<DesktopNotifications> waylandFeedbackNotifications(DesktopSession::Feedback feedback);
