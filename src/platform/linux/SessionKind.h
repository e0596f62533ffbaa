// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <functional>

// Which set of desktop adapters a session needs: X11's, or Wayland's.
enum class SessionKind { x11, wayland };

struct SessionChoice {
  SessionKind kind = SessionKind::x11;
  // Set when VISTEL_PLATFORM held a value that names no session; the choice was made
  // from the session's own variables instead.
  QString warning;
};

// Reads VISTEL_PLATFORM (x11 or wayland) first, then WAYLAND_DISPLAY and
// XDG_SESSION_TYPE. `variable` answers an environment variable's value, empty when unset.
SessionChoice chooseSession(const std::function<QString(const char *)> &variable);
// The same over the process's environment.
SessionChoice chooseSessionFromEnvironment();

// Makes Qt use the platform plugin of the session, unless QT_QPA_PLATFORM says otherwise
// already. Call before the application object is made.
void useQtPlatformOf(SessionKind kind);
