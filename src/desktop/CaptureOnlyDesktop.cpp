// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop/CaptureOnlyDesktop.h"

#include "platform/Pointer.h"
#include "platform/ScreenCaptureService.h"
#include "platform/Screens.h"
#include "platform/SessionAdapters.h"
#include "platform/linux/FastImageEncoder.h"
#include "platform/linux/LinuxWorkspace.h"
#include "platform/qt/GlobalSpace.h"
#include "platform/qt/QtMainQueue.h"

// Assembles the services a capture without the tray needs, and converts a rectangle given in
// screen pixels to the global points that captures use. The queue is created first because the
// session's capture services are built on it, and both are then moved into the returned desktop.
CaptureDesktop makeCaptureOnlyDesktop(SessionAdapters &adapters, const DesktopSession &session) {
  Owned<MainQueue> mainQueue = makeOwned<QtMainQueue>();
  SessionCaptureServices capture = adapters.captureServices(*mainQueue, session);
  return {
      .mainQueue = std::move(mainQueue),
      .screens = std::move(capture.screens),
      .pointer = std::move(capture.pointer),
      .screenCapture = std::move(capture.screenCapture),
      .imageEncoder = makeOwned<FastImageEncoder>(),
      .workspace = makeOwned<LinuxWorkspace>(),
  };
}

QRectF globalRectOfScreenPixels(const QRect &pixels, const Screens &screens) {
  // Qt's desktop space is in device-independent pixels: the same as X11's unless Qt scales,
  // or the compositor scales its outputs.
  const std::optional<ScreenInfo> main = screens.mainScreen();
  const double ratio = main ? main->backingScaleFactor : 1.0;
  // One ratio, the main screen's or 1 without one, applies to every screen: at 2, an 800 × 600
  // rectangle at (200, 100) becomes 400 × 300 at (100, 50).
  const QRectF logical(pixels.x() / ratio, pixels.y() / ratio, pixels.width() / ratio, pixels.height() / ratio);
  return GlobalSpace::current().toGlobal(logical);
}
