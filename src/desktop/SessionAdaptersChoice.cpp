// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop/SessionAdaptersChoice.h"

#include "platform/wayland/WaylandSessionAdapters.h"
#include "platform/x11/X11SessionAdapters.h"

// Sets Qt's platform for the display kind, then makes Wayland's adapters for a Wayland session and
// X11's for any other kind.
std::unique_ptr<SessionAdapters> makeSessionAdapters(const SessionChoice &display) {
  useQtPlatformOf(display.kind);
  if (display.kind == SessionKind::wayland) {
    return std::make_unique<WaylandSessionAdapters>();
  }
  return std::make_unique<X11SessionAdapters>();
}
