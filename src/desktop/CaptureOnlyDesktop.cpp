// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop/CaptureOnlyDesktop.h"

#include "platform/SessionAdapters.h"
#include "platform/linux/FastImageEncoder.h"
#include "platform/linux/LinuxWorkspace.h"
#include "platform/qt/GlobalSpace.h"
#include "platform/qt/QtMainQueue.h"
#include "platform/qt/QtScreens.h"

std::unique_ptr<Desktop> makeCaptureOnlyDesktop(SessionAdapters &adapters, const DesktopSession &session) {
  auto desktop = std::make_unique<Desktop>();
  desktop->mainQueue = std::make_unique<QtMainQueue>();
  desktop->screens = std::make_unique<QtScreens>();
  adapters.addCaptureServices(*desktop, session);
  desktop->imageEncoder = std::make_unique<FastImageEncoder>();
  desktop->workspace = std::make_unique<LinuxWorkspace>();
  return desktop;
}

QRectF globalRectOfScreenPixels(const QRect &pixels, const Screens &screens) {
  // Qt's desktop space is in device-independent pixels: the same as X11's unless Qt scales,
  // or the compositor scales its outputs.
  const std::optional<ScreenInfo> main = screens.mainScreen();
  const double ratio = main ? main->backingScaleFactor : 1.0;
  const QRectF logical(pixels.x() / ratio, pixels.y() / ratio, pixels.width() / ratio, pixels.height() / ratio);
  return GlobalSpace::current().toGlobal(logical);
}
