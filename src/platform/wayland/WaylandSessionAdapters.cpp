// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/WaylandSessionAdapters.h"

#include "desktop/DesktopSession.h"
#include "platform/Desktop.h"
#include "platform/qt/QtClipboard.h"
#include "platform/qt/QtEventMonitor.h"
#include "platform/qt/QtInputGrab.h"
#include "platform/wayland/capture/CaptureAccess.h"
#include "platform/wayland/capture/KWinScreenCapture.h"
#include "platform/wayland/capture/KWinScreenSnapshot.h"
#include "platform/wayland/capture/PortalScreenCapture.h"
#include "platform/wayland/capture/PortalScreenSnapshot.h"
#include "platform/wayland/capture/Screencopy.h"
#include "platform/wayland/capture/ScreencopyLink.h"
#include "platform/wayland/capture/UnavailableScreenCapture.h"
#include "platform/wayland/capture/WaylandCaptureBackend.h"
#include "platform/wayland/capture/WaylandCapturePermission.h"
#include "platform/wayland/capture/WaylandScreenCapture.h"
#include "platform/wayland/capture/WaylandScreenSnapshot.h"
#include "platform/wayland/client/OutputScales.h"
#include "platform/wayland/client/WaylandClient.h"
#include "platform/wayland/client/WaylandConnection.h"
#include "platform/wayland/client/WaylandScreens.h"
#include "platform/wayland/data/DataControlClipboard.h"
#include "platform/wayland/shortcuts/GnomeCustomKeybindings.h"
#include "platform/wayland/shortcuts/KGlobalAccelShortcuts.h"
#include "platform/wayland/shortcuts/PortalGlobalShortcuts.h"
#include "platform/wayland/shortcuts/WaylandHotKeys.h"
#include "platform/wayland/surfaces/LayerShell.h"
#include "platform/wayland/surfaces/WaylandFeedback.h"
#include "platform/wayland/surfaces/WaylandSurfaces.h"
#include "platform/wayland/windows/HyprlandIpc.h"
#include "platform/wayland/windows/SwayIpc.h"
#include "platform/wayland/windows/WaylandApplications.h"
#include "platform/wayland/windows/WaylandPointer.h"
#include "platform/wayland/windows/WaylandWindowList.h"

#include <QCoreApplication>
#include <algorithm>

namespace {

std::unique_ptr<ScreenCaptureService> screenCapture(const DesktopSession &session, MainQueue &queue,
                                                    std::shared_ptr<CaptureAccess> access,
                                                    std::shared_ptr<ScreencopyLink> screencopy,
                                                    std::shared_ptr<const OutputScales> scales) {
  switch (session.capture) {
  case DesktopSession::Capture::screencopy:
    return std::make_unique<WaylandScreenCapture>(queue, std::move(screencopy), session.windows, std::move(scales));
  case DesktopSession::Capture::kwin:
    return std::make_unique<KWinScreenCapture>(queue, std::move(access), session.windows, std::move(scales));
  case DesktopSession::Capture::portal:
    return std::make_unique<PortalScreenCapture>(queue, std::move(access), session.windows, std::move(scales));
  case DesktopSession::Capture::x11:
  case DesktopSession::Capture::none:
    break;
  }
  return std::make_unique<UnavailableScreenCapture>(queue, noWaylandCaptureMessage());
}

std::unique_ptr<HotKeyService> hotKeys(const DesktopSession &session) {
  const QString program = QCoreApplication::applicationFilePath();
  std::unique_ptr<ShortcutBinder> binder;
  switch (session.shortcuts) {
  case DesktopSession::Shortcuts::kglobalaccel:
    binder = std::make_unique<KGlobalAccelShortcuts>(std::make_unique<KdeKeyboardLayout>());
    break;
  case DesktopSession::Shortcuts::portal:
    binder = std::make_unique<PortalGlobalShortcuts>();
    break;
  case DesktopSession::Shortcuts::gnomeKeybindings:
    binder = std::make_unique<GnomeCustomKeybindings>(program);
    break;
  case DesktopSession::Shortcuts::x11Grabs:
  case DesktopSession::Shortcuts::compositorLines:
    break;
  }
  // Without a binder of the desktop's, the compositor's configuration lines.
  const QString compositor = binder ? QString() : session.compositor;
  return std::make_unique<WaylandHotKeys>(std::move(binder), compositor, program);
}

// The output a one-shot capture will read, where that is known before Qt starts: the only
// one, or for the screen under the pointer, the one the compositor says the pointer is on.
std::optional<QString> oneShotOutput(const std::vector<Screencopy::Output> &outputs, bool underPointer) {
  if (outputs.size() == 1) {
    return outputs.front().name;
  }
  if (!underPointer) {
    return std::nullopt;
  }
  std::optional<QPoint> pointer;
  if (const std::optional<QRect> focused = SwayIpc(SwayIpc::socketFromEnvironment()).focusedOutput()) {
    pointer = focused->center();
  } else {
    pointer = HyprlandIpc(HyprlandIpc::socketFromEnvironment()).cursorPosition();
  }
  const auto on = std::find_if(outputs.begin(), outputs.end(), [&](const Screencopy::Output &output) {
    return pointer && output.logical.contains(*pointer);
  });
  return on != outputs.end() ? std::optional(on->name) : std::nullopt;
}

} // namespace

WaylandSessionAdapters::WaylandSessionAdapters()
    : access_(std::make_shared<CaptureAccess>()), screencopy_(std::make_shared<ScreencopyLink>()),
      client_(std::make_shared<WaylandClient>()), scales_(std::make_shared<OutputScales>(client_)) {}

std::optional<QString> WaylandSessionAdapters::prepareOneShot(const std::optional<QRect> &screenPixels) {
  auto made = Screencopy::connect(ScreencopyLink::requestTimeout);
  if (const auto *problem = std::get_if<QString>(&made)) {
    // A compositor without screencopy may still offer KWin's interface or the portal.
    return *problem != Screencopy::noScreencopyMessage() ? std::optional(*problem) : std::nullopt;
  }
  screencopy_->adopt(std::move(std::get<std::unique_ptr<Screencopy>>(made)));
  const auto connection = screencopy_->connection();
  // Started whether or not the session's choice later takes another way: then it is not used.
  if (auto *const *screencopy = std::get_if<Screencopy *>(&connection)) {
    if (const std::optional<QString> output = oneShotOutput((*screencopy)->outputs(), !screenPixels.has_value())) {
      (*screencopy)->startEarly(*output, false, ScreencopyLink::requestTimeout);
    }
  }
  return std::nullopt;
}

bool WaylandSessionAdapters::screencopyOffered() {
  return std::holds_alternative<Screencopy *>(screencopy_->connection());
}

bool WaylandSessionAdapters::layerShellOffered() {
  const std::shared_ptr<WaylandConnection> connection = client_->connection();
  return connection != nullptr && LayerShell::offeredBy(*connection);
}

void WaylandSessionAdapters::addCaptureServices(Desktop &desktop, const DesktopSession &session) {
  // Qt 6.4 rounds a fractional output scale up to a whole number.
  desktop.screens = std::make_unique<WaylandScreens>(scales_);
  desktop.pointer = std::make_unique<WaylandPointer>(session.pointer);
  desktop.screenCapture = screenCapture(session, *desktop.mainQueue, access_, screencopy_, scales_);
}

void WaylandSessionAdapters::addTrayServices(Desktop &desktop, const DesktopSession &session) {
  desktop.hotKeys = hotKeys(session);
  desktop.applications = std::make_unique<WaylandApplications>();
  desktop.windowList = std::make_unique<WaylandWindowList>(session.windows);
  if (session.capture == DesktopSession::Capture::kwin) {
    desktop.screenSnapshot = std::make_unique<KWinScreenSnapshot>();
  } else if (session.capture == DesktopSession::Capture::portal) {
    desktop.screenSnapshot = std::make_unique<PortalScreenSnapshot>(*desktop.mainQueue, access_, scales_);
  } else {
    desktop.screenSnapshot = std::make_unique<WaylandScreenSnapshot>(screencopy_);
  }
  desktop.inputGrab = std::make_unique<QtInputGrab>(QtInputGrab::WindowGrabs::none);
  desktop.eventMonitor = std::make_unique<QtEventMonitor>();
  desktop.surfaces = std::make_unique<WaylandSurfaces>(client_);
  desktop.notifications = waylandFeedbackNotifications(session.feedback);
  desktop.permission = std::make_unique<WaylandCapturePermission>(session.capture, access_);
  // Qt's clipboard takes a selection only from a window that has the keyboard; data control
  // needs none. GNOME offers no data control: there only the selection overlay copies.
  desktop.clipboard = DataControlClipboard::connect(client_->connection(), std::make_unique<QtClipboard>());
}
