// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "desktop/DesktopSession.h"
#include "platform/linux/SessionKind.h"

#include <functional>

// The questions the choice asks of the desktop. Each is asked at most once, and only where
// the answers before it left the concern open.
struct DesktopProbes {
  // An environment variable's value, empty when unset.
  std::function<QString(const char *)> variable;
  std::function<bool()> screencopy;
  std::function<bool()> kwinScreenShot;
  std::function<bool()> screenshotPortal;
  std::function<bool()> kglobalaccel;
  std::function<bool()> shortcutsPortal;
  std::function<bool()> gnomeKeybindings;
  std::function<bool()> kwinScripting;
  std::function<bool()> layerShell;
  std::function<bool()> notificationServer;
};

// What the process needs decided: a one-shot capture needs only the capture and the pointer.
enum class SessionScope { oneShotCapture, tray };

// The session of `display` (chosen before the toolkit starts), from the overrides
// VISTEL_WAYLAND_CAPTURE and VISTEL_WAYLAND_FEEDBACK, the desktop's variables and the probes.
DesktopSession decideDesktopSession(const SessionChoice &display, const DesktopProbes &probes, SessionScope scope);
