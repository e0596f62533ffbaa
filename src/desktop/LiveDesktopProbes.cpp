// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop/LiveDesktopProbes.h"

#include "platform/SessionAdapters.h"
#include "platform/linux/FreedesktopNotifications.h"
#include "platform/wayland/capture/KWinScreenShot.h"
#include "platform/wayland/capture/PortalScreenshot.h"
#include "platform/wayland/shortcuts/GnomeCustomKeybindings.h"
#include "platform/wayland/shortcuts/KGlobalAccelShortcuts.h"
#include "platform/wayland/shortcuts/PortalGlobalShortcuts.h"
#include "platform/wayland/windows/KWinWindowQuery.h"

#include <chrono>

namespace {

// How long a service on the bus may take to say it is there.
constexpr std::chrono::seconds patience(2);

} // namespace

// Binds each question of the session choice to the real system. Building the probes asks nothing:
// every lambda does its work when decideDesktopSession calls it. Two of them hold a reference to
// the adapters, which must therefore outlive the returned probes.
DesktopProbes liveDesktopProbes(SessionAdapters &adapters) {
  DesktopProbes probes;
  // An unset variable comes back as an empty string, the same as one set to nothing, and the
  // choice relies on that.
  probes.variable = [](const char *name) { return qEnvironmentVariable(name); };
  probes.screencopy = [&adapters] { return adapters.screencopyOffered(); };
  probes.kwinScreenShot = [] { return KWinScreenShot::offered(); };
  // This and the other probes given `patience` may each hold up the start for as long as two
  // seconds when a service is slow to answer, so their order in the choice matters.
  probes.screenshotPortal = [] { return PortalScreenshot::offered(patience); };
  probes.kglobalaccel = [] { return KGlobalAccelShortcuts::offered(patience); };
  probes.shortcutsPortal = [] { return PortalGlobalShortcuts::offered(patience); };
  probes.gnomeKeybindings = [] { return GnomeCustomKeybindings::offered(); };
  probes.kwinScripting = [] { return KWinWindowQuery::offered(); };
  probes.layerShell = [&adapters] { return adapters.layerShellOffered(); };
  probes.notificationServer = [] { return FreedesktopNotifications::connect(patience) != nullptr; };
  return probes;
}
