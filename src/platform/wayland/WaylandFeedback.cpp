// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/WaylandFeedback.h"

#include "platform/DesktopNotifications.h"
#include "platform/linux/FreedesktopNotifications.h"
#include "platform/wayland/LayerShell.h"

#include <QtDebug>
#include <chrono>

WaylandFeedback chooseWaylandFeedback(const QString &forced, const std::function<bool()> &layerShellOffered) {
  // Case and outer blanks are ignored. The probe is called only when neither name matches, so a
  // forced choice opens no connection.
  const QString name = forced.trimmed().toLower();
  if (name == QLatin1String("panels")) {
    return WaylandFeedback::panels;
  }
  if (name == QLatin1String("notifications")) {
    return WaylandFeedback::notifications;
  }
  return layerShellOffered() ? WaylandFeedback::panels : WaylandFeedback::notifications;
}

std::unique_ptr<DesktopNotifications> waylandFeedbackNotifications() {
  const QString forced = qEnvironmentVariable("VISTEL_WAYLAND_FEEDBACK");
  // An unknown value only draws the warning; chooseWaylandFeedback() then treats it as unset and
  // asks for layer shell.
  if (!forced.isEmpty() && forced.trimmed().toLower() != QLatin1String("panels") &&
      forced.trimmed().toLower() != QLatin1String("notifications")) {
    qWarning().noquote() << "VISTEL_WAYLAND_FEEDBACK is" << forced
                         << "; it takes panels or notifications, so the session decides";
  }
  // A connection of its own for the question: the panels' connection is made when first needed.
  if (chooseWaylandFeedback(forced, [] { return LayerShell::connect() != nullptr; }) == WaylandFeedback::panels) {
    return std::make_unique<PanelsOnlyNotifications>();
  }
  // The longest the notification server is given to answer; the caller waits for it.
  constexpr std::chrono::seconds patience(2);
  // Null means no server answered. The panels then take over, even when the variable asks for
  // notifications, so the caller gets an object either way.
  if (auto notifications = FreedesktopNotifications::connect(patience)) {
    qInfo("The card and toasts show as the desktop's notifications");
    return notifications;
  }
  qInfo("No notification server answers: the card and toasts show as ordinary windows");
  return std::make_unique<PanelsOnlyNotifications>();
}
