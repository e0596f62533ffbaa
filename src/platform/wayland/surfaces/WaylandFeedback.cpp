// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/surfaces/WaylandFeedback.h"

#include "platform/DesktopNotifications.h"
#include "platform/linux/FreedesktopNotifications.h"

#include <chrono>

// Settles whether feedback shows in panels or as notifications, a forced name going before what
// the session offers, and makes the notification service to match.
WaylandFeedback chooseWaylandFeedback(const QString &forced, const std::function<bool()> &layerShellOffered) {
  // Case and outer spaces do not matter: " Panels " counts as "panels".
  const QString name = forced.trimmed().toLower();
  if (name == QLatin1String("panels")) {
    return WaylandFeedback::panels;
  }
  if (name == QLatin1String("notifications")) {
    return WaylandFeedback::notifications;
  }
  return layerShellOffered() ? WaylandFeedback::panels : WaylandFeedback::notifications;
}

std::unique_ptr<DesktopNotifications> waylandFeedbackNotifications(DesktopSession::Feedback feedback) {
  constexpr std::chrono::seconds patience(2);
  if (feedback == DesktopSession::Feedback::notifications) {
    // When no service is reached, control falls through to the panels-only one, so the caller
    // never gets null.
    if (auto notifications = FreedesktopNotifications::connect(patience)) {
      return notifications;
    }
  }
  return std::make_unique<PanelsOnlyNotifications>();
}
