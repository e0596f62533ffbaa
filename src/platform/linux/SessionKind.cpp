// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/linux/SessionKind.h"

#include <cstdlib>

SessionChoice chooseSession(const std::function<QString(const char *)> &variable) {
  SessionChoice choice;
  // Spaces and case do not matter: " X11 " is read as x11.
  const QString forced = variable("VISTEL_PLATFORM").trimmed().toLower();
  if (forced == QLatin1String("x11")) {
    // A fresh choice already says x11, so returning it unchanged selects X11.
    return choice;
  }
  if (forced == QLatin1String("wayland")) {
    choice.kind = SessionKind::wayland;
    return choice;
  }
  // The warning quotes the value as the user wrote it, and the choice goes on below as if nothing
  // had been forced.
  if (!forced.isEmpty()) {
    choice.warning = QStringLiteral("VISTEL_PLATFORM is \"%1\"; it takes x11 or wayland, so the session decides")
                         .arg(variable("VISTEL_PLATFORM"));
  }
  const QString type = variable("XDG_SESSION_TYPE").trimmed().toLower();
  if (type == QLatin1String("x11")) {
    return choice; // an X session may still have WAYLAND_DISPLAY from a nested compositor
  }
  // For any other type, such as tty or none, a non-empty WAYLAND_DISPLAY is enough for Wayland.
  // With neither, the choice stays x11.
  if (type == QLatin1String("wayland") || !variable("WAYLAND_DISPLAY").isEmpty()) {
    choice.kind = SessionKind::wayland;
  }
  return choice;
}

SessionChoice chooseSessionFromEnvironment() {
  return chooseSession([](const char *name) { return qEnvironmentVariable(name); });
}

void useQtPlatformOf(SessionKind kind) {
  // A variable that is set but empty counts as unset. xcb is the name of Qt's X11 plugin.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", kind == SessionKind::wayland ? "wayland" : "xcb");
  }
}
