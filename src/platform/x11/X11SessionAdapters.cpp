// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/x11/X11SessionAdapters.h"

#include "platform/Desktop.h"
#include "platform/qt/GrantedScreenCapturePermission.h"
#include "platform/qt/QtEventMonitor.h"
#include "platform/qt/QtInputGrab.h"
#include "platform/qt/QtPointer.h"
#include "platform/qt/QtSurfaces.h"
#include "platform/x11/QtXcbConnection.h"
#include "platform/x11/X11Applications.h"
#include "platform/x11/X11HotKeyService.h"
#include "platform/x11/X11KeyboardMap.h"
#include "platform/x11/X11ScreenCapture.h"
#include "platform/x11/X11ScreenSnapshot.h"
#include "platform/x11/X11Surfaces.h"
#include "platform/x11/X11WindowList.h"

// Fills a Desktop with the services an X11 session uses, in two steps: pointer and screen capture,
// then hot keys, window list, snapshots, input and surfaces. The Desktop owns what is assigned to
// it, and assigning again replaces the earlier object. Neither step reads the session argument,
// and the one-shot preparation reports nothing.
std::optional<QString> X11SessionAdapters::prepareOneShot(const std::optional<QRect> &) {
  return std::nullopt; // Qt says itself when there is no X display
}

void X11SessionAdapters::addCaptureServices(Desktop &desktop, const DesktopSession &) {
  desktop.pointer = std::make_unique<QtPointer>();
  // The queue is dereferenced here, so desktop.mainQueue must be set before this call.
  desktop.screenCapture = std::make_unique<X11ScreenCapture>(*desktop.mainQueue);
}

void X11SessionAdapters::addTrayServices(Desktop &desktop, const DesktopSession &) {
  desktop.hotKeys = std::make_unique<X11HotKeyService>();
  desktop.applications = std::make_unique<X11Applications>();
  desktop.windowList = std::make_unique<X11WindowList>();
  desktop.screenSnapshot = std::make_unique<X11ScreenSnapshot>();
  desktop.inputGrab = std::make_unique<QtInputGrab>();
  desktop.eventMonitor = std::make_unique<QtEventMonitor>(&X11KeyboardMap::unshiftedKeysym);
  // X11Surfaces needs a live connection; without one, the plain Qt surfaces stand in, so
  // desktop.surfaces is set either way.
  if (xcb_connection_t *connection = qtXcbConnection()) {
    desktop.surfaces = std::make_unique<X11Surfaces>(connection);
  } else {
    desktop.surfaces = std::make_unique<QtSurfaces>();
  }
  desktop.permission = std::make_unique<GrantedScreenCapturePermission>();
}
