// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/x11/X11SessionAdapters.h"

#include "platform/Applications.h"
#include "platform/DesktopNotifications.h"
#include "platform/qt/GrantedScreenCapturePermission.h"
#include "platform/qt/QtClipboard.h"
#include "platform/qt/QtEventMonitor.h"
#include "platform/qt/QtInputGrab.h"
#include "platform/qt/QtPointer.h"
#include "platform/qt/QtScreens.h"
#include "platform/qt/QtSurfaces.h"
#include "platform/x11/QtXcbConnection.h"
#include "platform/x11/X11Applications.h"
#include "platform/x11/X11HotKeyService.h"
#include "platform/x11/X11KeyboardMap.h"
#include "platform/x11/X11ScreenCapture.h"
#include "platform/x11/X11ScreenSnapshot.h"
#include "platform/x11/X11Surfaces.h"
#include "platform/x11/X11WindowList.h"

// Chooses the implementations behind an X11 session's services, mixing Qt-based ones with those
// that talk to the X server. Capturing and the tray get separate sets, built anew on each call and
// handed over as owned objects. The desktop session passed in is not consulted, and nothing is
// checked before a one-shot capture.
std::optional<QString> X11SessionAdapters::prepareOneShot(const std::optional<QRect> &) {
  return std::nullopt; // Qt says itself when there is no X display
}

SessionCaptureServices X11SessionAdapters::captureServices(MainQueue &mainQueue, const DesktopSession &) {
  return {makeOwned<QtScreens>(), makeOwned<QtPointer>(), makeOwned<X11ScreenCapture>(mainQueue)};
}

SessionTrayServices X11SessionAdapters::trayServices(MainQueue &, const DesktopSession &) {
  // Without an XCB connection from Qt, surfaces fall back to the plain Qt ones. Both branches are
  // converted to Owned<Surfaces> because the conditional needs one common type. The named
  // initialisers must keep the order in which SessionTrayServices declares its fields.
  xcb_connection_t *connection = qtXcbConnection();
  return {
      .hotKeys = makeOwned<X11HotKeyService>(),
      .applications = makeOwned<X11Applications>(),
      .windowList = makeOwned<X11WindowList>(),
      .screenSnapshot = makeOwned<X11ScreenSnapshot>(),
      .inputGrab = makeOwned<QtInputGrab>(),
      .eventMonitor = makeOwned<QtEventMonitor>(&X11KeyboardMap::unshiftedKeysym),
      .surfaces = connection != nullptr ? Owned<Surfaces>(makeOwned<X11Surfaces>(connection))
                                        : Owned<Surfaces>(makeOwned<QtSurfaces>()),
      // X11 lets every program place its panels.
      .notifications = makeOwned<PanelsOnlyNotifications>(),
      .permission = makeOwned<GrantedScreenCapturePermission>(),
      .clipboard = makeOwned<QtClipboard>(),
  };
}
