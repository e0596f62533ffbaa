// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/Owned.h"

#include <QRect>
#include <QString>
#include <optional>

class Applications;
class Clipboard;
class DesktopNotifications;
class EventMonitor;
class HotKeyService;
class InputGrab;
class MainQueue;
class Pointer;
class ScreenCapturePermission;
class ScreenCaptureService;
class ScreenSnapshot;
class Screens;
class Surfaces;
class WindowListService;
struct DesktopSession;

// Coordinates: the command line's screen pixels (top-left of the whole desktop, y down), the
// one place outside input reaches the adapters; every service speaks global points.

// What a one-shot capture needs of the session.
struct SessionCaptureServices {
  Owned<Screens> screens; // at the scales the outputs truly have
  Owned<Pointer> pointer;
  Owned<ScreenCaptureService> screenCapture;
};

// The rest the tray program needs of the session.
struct SessionTrayServices {
  Owned<HotKeyService> hotKeys;
  Owned<Applications> applications;
  Owned<WindowListService> windowList;
  Owned<ScreenSnapshot> screenSnapshot; // the selection's picture of the screens
  Owned<InputGrab> inputGrab;
  Owned<EventMonitor> eventMonitor;
  Owned<Surfaces> surfaces; // overlays, panels, the flash and drags
  Owned<DesktopNotifications> notifications;
  Owned<ScreenCapturePermission> permission;
  Owned<Clipboard> clipboard;
};

// The services that differ between display sessions (X11, Wayland); the rest of the
// desktop is the same on both. Which adapter serves each concern is the session's choice.
class SessionAdapters {
public:
  virtual ~SessionAdapters() = default;
  // Before any application object exists, for a one-shot capture of `screenPixels` (the
  // screen under the pointer when empty): why no capture can be made in this session at
  // all, none where one may be possible (which way is probed later). The adapters may
  // start reading the screen now, while the rest of the program starts.
  virtual std::optional<QString> prepareOneShot(const std::optional<QRect> &screenPixels) = 0;
  // Whether the compositor offers wlr-screencopy, on the connection the capture keeps.
  virtual bool screencopyOffered() = 0;
  // Whether the compositor offers wlr-layer-shell, on the connection the panels keep.
  virtual bool layerShellOffered() = 0;
  // Needs a running QGuiApplication.
  virtual SessionCaptureServices captureServices(MainQueue &mainQueue, const DesktopSession &session) = 0;
  // Needs a running QApplication.
  virtual SessionTrayServices trayServices(MainQueue &mainQueue, const DesktopSession &session) = 0;
};
