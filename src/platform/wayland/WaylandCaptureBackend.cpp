// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/WaylandCaptureBackend.h"

#include "platform/wayland/KWinScreenShot.h"
#include "platform/wayland/PortalScreenshot.h"

#include <QCoreApplication>
#include <QtDebug>
#include <array>
#include <chrono>

namespace {

// Limits the portal's probe; KWin's takes no limit.
constexpr std::chrono::milliseconds probeTimeout{2000};

bool offeredOnTheBus(WaylandCaptureBackend backend) {
  switch (backend) {
  // Screencopy is not asked over D-Bus: waylandCaptureBackend() answers it from the caller's
  // connection before it would get here.
  case WaylandCaptureBackend::screencopy:
    break;
  case WaylandCaptureBackend::kwin:
    return KWinScreenShot::offered();
  case WaylandCaptureBackend::portal:
    return PortalScreenshot::offered(probeTimeout);
  case WaylandCaptureBackend::none:
    break;
  }
  return false;
}

} // namespace

WaylandCaptureBackend chooseWaylandCapture(const QString &forced,
                                           const std::function<bool(WaylandCaptureBackend)> &offered) {
  // Case and outer blanks do not matter: " KWin " picks kwin. A named way is returned without
  // calling offered, so it may still fail when used.
  const QString name = forced.trimmed().toLower();
  if (name == QLatin1String("screencopy")) {
    return WaylandCaptureBackend::screencopy;
  }
  if (name == QLatin1String("kwin")) {
    return WaylandCaptureBackend::kwin;
  }
  if (name == QLatin1String("portal")) {
    return WaylandCaptureBackend::portal;
  }
  for (const WaylandCaptureBackend backend :
       {WaylandCaptureBackend::screencopy, WaylandCaptureBackend::kwin, WaylandCaptureBackend::portal}) {
    // The search ends at the first way on offer; where screencopy works, no D-Bus probe is made.
    if (offered(backend)) {
      return backend;
    }
  }
  return WaylandCaptureBackend::none;
}

WaylandCaptureBackend waylandCaptureBackend(const std::function<bool()> &screencopyOffered) {
  // The lambda runs on the first call only. Later calls return the same choice and ignore their
  // argument, so the first caller has to pass a working probe and have the application running.
  static const WaylandCaptureBackend chosen = [&] {
    const QString forced = qEnvironmentVariable("VISTEL_WAYLAND_CAPTURE");
    // An empty value counts as unset and draws no warning. An unknown one, such as "x11", is
    // reported and then falls through to the probes.
    if (!forced.isEmpty() && !QStringList{"screencopy", "kwin", "portal"}.contains(forced.trimmed().toLower())) {
      qWarning().noquote() << "VISTEL_WAYLAND_CAPTURE is" << forced
                           << "; it takes screencopy, kwin or portal, so the session decides";
    }
    return chooseWaylandCapture(forced, [&](WaylandCaptureBackend backend) {
      return backend == WaylandCaptureBackend::screencopy ? screencopyOffered() : offeredOnTheBus(backend);
    });
  }();
  return chosen;
}

QString noWaylandCaptureMessage() {
  return QCoreApplication::translate(
      "WaylandCaptureBackend",
      "This Wayland desktop offers Vistel no way to capture the screen. Install xdg-desktop-portal with your "
      "desktop's portal backend (xdg-desktop-portal-gnome, xdg-desktop-portal-kde or xdg-desktop-portal-wlr), or "
      "use a compositor with wlr-screencopy (sway, Hyprland).");
}
