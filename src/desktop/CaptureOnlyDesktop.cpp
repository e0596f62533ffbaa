#include "desktop/CaptureOnlyDesktop.h"

#include "platform/linux/FastImageEncoder.h"
#include "platform/linux/LinuxWorkspace.h"
#include "platform/qt/GlobalSpace.h"
#include "platform/qt/QtMainQueue.h"
#include "platform/qt/QtPointer.h"
#include "platform/qt/QtScreens.h"
#include "platform/wayland/CaptureAccess.h"
#include "platform/wayland/KWinScreenCapture.h"
#include "platform/wayland/PortalScreenCapture.h"
#include "platform/wayland/ScreencopyLink.h"
#include "platform/wayland/UnavailableScreenCapture.h"
#include "platform/wayland/WaylandCaptureBackend.h"
#include "platform/wayland/WaylandPointer.h"
#include "platform/wayland/WaylandScreenCapture.h"
#include "platform/x11/X11ScreenCapture.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

std::unique_ptr<ScreenCaptureService> waylandScreenCapture(MainQueue &queue, std::shared_ptr<CaptureAccess> access) {
  switch (waylandCaptureBackend()) {
  case WaylandCaptureBackend::screencopy:
    return std::make_unique<WaylandScreenCapture>(queue, std::make_shared<ScreencopyLink>());
  case WaylandCaptureBackend::kwin:
    return std::make_unique<KWinScreenCapture>(queue, std::move(access));
  case WaylandCaptureBackend::portal:
    return std::make_unique<PortalScreenCapture>(queue, std::move(access));
  case WaylandCaptureBackend::none:
    break;
  }
  return std::make_unique<UnavailableScreenCapture>(queue, noWaylandCaptureMessage());
}

} // namespace

std::unique_ptr<Desktop> makeCaptureOnlyDesktop(SessionKind session, std::shared_ptr<CaptureAccess> access) {
  auto desktop = std::make_unique<Desktop>();
  desktop->mainQueue = std::make_unique<QtMainQueue>();
  desktop->screens = std::make_unique<QtScreens>();
  if (session == SessionKind::wayland) {
    desktop->pointer = std::make_unique<WaylandPointer>();
    desktop->screenCapture =
        waylandScreenCapture(*desktop->mainQueue, access ? std::move(access) : std::make_shared<CaptureAccess>());
  } else {
    desktop->pointer = std::make_unique<QtPointer>();
    desktop->screenCapture = std::make_unique<X11ScreenCapture>(*desktop->mainQueue);
  }
  desktop->imageEncoder = std::make_unique<FastImageEncoder>();
  desktop->workspace = std::make_unique<LinuxWorkspace>();
  return desktop;
}

std::optional<QString> captureUnavailable(SessionKind session) {
  if (session != SessionKind::wayland) {
    return std::nullopt; // Qt says itself when there is no X display
  }
  auto screencopy = Screencopy::connect(ScreencopyLink::requestTimeout);
  // A compositor without screencopy may still offer KWin's interface or the portal.
  if (const auto *problem = std::get_if<QString>(&screencopy);
      problem && *problem != Screencopy::noScreencopyMessage()) {
    return *problem;
  }
  return std::nullopt;
}

QRectF globalRectOfScreenPixels(const QRect &pixels) {
  // Qt's desktop space is in device-independent pixels: the same as X11's unless Qt scales.
  const QScreen *primary = QGuiApplication::primaryScreen();
  const double ratio = primary != nullptr ? primary->devicePixelRatio() : 1.0;
  const QRectF logical(pixels.x() / ratio, pixels.y() / ratio, pixels.width() / ratio, pixels.height() / ratio);
  return GlobalSpace::current().toGlobal(logical);
}
