// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/capture/WaylandCaptureBackend.h"

#include <QCoreApplication>

// Settles how the screen is read: a recognised name in `forced` wins at once, otherwise the probes
// decide, and `none` is left when all of them say no.
WaylandCaptureBackend chooseWaylandCapture(const QString &forced,
                                           const std::function<bool(WaylandCaptureBackend)> &offered) {
  // " KWin " counts as kwin. An empty or unknown name matches nothing below and falls through to
  // probing.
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
    // The first yes ends the search, so the portal is not probed where screencopy or KWin already
    // works.
    if (offered(backend)) {
      return backend;
    }
  }
  return WaylandCaptureBackend::none;
}

QString noWaylandCaptureMessage() {
  return QCoreApplication::translate(
      "WaylandCaptureBackend",
      "This Wayland desktop offers Vistel no way to capture the screen. Install xdg-desktop-portal with your "
      "desktop's portal backend (xdg-desktop-portal-gnome, xdg-desktop-portal-kde or xdg-desktop-portal-wlr), or "
      "use a compositor with wlr-screencopy (sway, Hyprland).");
}
