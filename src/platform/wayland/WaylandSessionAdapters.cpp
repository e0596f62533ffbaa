// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/WaylandSessionAdapters.h"

#include "platform/Desktop.h"
#include "platform/qt/QtClipboard.h"
#include "platform/qt/QtEventMonitor.h"
#include "platform/qt/QtInputGrab.h"
#include "platform/wayland/CaptureAccess.h"
#include "platform/wayland/DataControlClipboard.h"
#include "platform/wayland/GnomeCustomKeybindings.h"
#include "platform/wayland/HyprlandIpc.h"
#include "platform/wayland/KGlobalAccelShortcuts.h"
#include "platform/wayland/KWinScreenCapture.h"
#include "platform/wayland/KWinScreenSnapshot.h"
#include "platform/wayland/PortalGlobalShortcuts.h"
#include "platform/wayland/PortalScreenCapture.h"
#include "platform/wayland/PortalScreenSnapshot.h"
#include "platform/wayland/Screencopy.h"
#include "platform/wayland/ScreencopyLink.h"
#include "platform/wayland/SwayIpc.h"
#include "platform/wayland/UnavailableScreenCapture.h"
#include "platform/wayland/WaylandApplications.h"
#include "platform/wayland/WaylandCaptureBackend.h"
#include "platform/wayland/WaylandCapturePermission.h"
#include "platform/wayland/WaylandFeedback.h"
#include "platform/wayland/WaylandHotKeys.h"
#include "platform/wayland/WaylandPointer.h"
#include "platform/wayland/WaylandScreenCapture.h"
#include "platform/wayland/WaylandScreenSnapshot.h"
#include "platform/wayland/WaylandSurfaces.h"
#include "platform/wayland/WaylandWindowList.h"

#include <QCoreApplication>
#include <algorithm>

namespace {

std::unique_ptr<ScreenCaptureService> screenCapture(WaylandCaptureBackend backend, MainQueue &queue,
                                                    std::shared_ptr<CaptureAccess> access,
                                                    std::shared_ptr<ScreencopyLink> screencopy) {
  switch (backend) {
  case WaylandCaptureBackend::screencopy:
    return std::make_unique<WaylandScreenCapture>(queue, std::move(screencopy));
  case WaylandCaptureBackend::kwin:
    return std::make_unique<KWinScreenCapture>(queue, std::move(access));
  case WaylandCaptureBackend::portal:
    return std::make_unique<PortalScreenCapture>(queue, std::move(access));
  case WaylandCaptureBackend::none:
    break;
  }
  return std::make_unique<UnavailableScreenCapture>(queue, noWaylandCaptureMessage());
}

// The desktop's own way to bind global shortcuts, probed once; on compositors without
// one, the lines for the compositor's configuration.
std::unique_ptr<HotKeyService> hotKeys() {
  const QString program = QCoreApplication::applicationFilePath();
  constexpr std::chrono::seconds patience(2);
  // Plasma 5's portal takes shortcuts only when its session is made, so it binds nothing
  // recorded later: there, kglobalaccel itself.
  const bool plasma5 = qEnvironmentVariable("KDE_SESSION_VERSION") == QLatin1String("5");
  if (plasma5 && KGlobalAccelShortcuts::offered(patience)) {
    return std::make_unique<WaylandHotKeys>(
        std::make_unique<KGlobalAccelShortcuts>(std::make_unique<KdeKeyboardLayout>()), QString(), program);
  }
  if (PortalGlobalShortcuts::offered(patience)) {
    return std::make_unique<WaylandHotKeys>(std::make_unique<PortalGlobalShortcuts>(), QString(), program);
  }
  if (KGlobalAccelShortcuts::offered(patience)) {
    return std::make_unique<WaylandHotKeys>(
        std::make_unique<KGlobalAccelShortcuts>(std::make_unique<KdeKeyboardLayout>()), QString(), program);
  }
  const QString desktop = qEnvironmentVariable("XDG_CURRENT_DESKTOP").toLower();
  // GNOME before 48: its own keyboard settings, once the user agrees.
  if (desktop.contains(QLatin1String("gnome")) && GnomeCustomKeybindings::offered()) {
    return std::make_unique<WaylandHotKeys>(std::make_unique<GnomeCustomKeybindings>(program), QString(), program);
  }
  QString compositor;
  if (qEnvironmentVariableIsSet("HYPRLAND_INSTANCE_SIGNATURE") || desktop.contains(QLatin1String("hyprland"))) {
    compositor = QStringLiteral("hyprland");
  } else if (desktop.contains(QLatin1String("river"))) {
    compositor = QStringLiteral("river");
  } else if (qEnvironmentVariableIsSet("SWAYSOCK") || desktop.contains(QLatin1String("sway"))) {
    compositor = QStringLiteral("sway");
  }
  return std::make_unique<WaylandHotKeys>(nullptr, compositor, program);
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
    : access_(std::make_shared<CaptureAccess>()), screencopy_(std::make_shared<ScreencopyLink>()) {}

std::optional<QString> WaylandSessionAdapters::prepareOneShot(const std::optional<QRect> &screenPixels) {
  auto made = Screencopy::connect(ScreencopyLink::requestTimeout);
  if (const auto *problem = std::get_if<QString>(&made)) {
    // A compositor without screencopy may still offer KWin's interface or the portal.
    return *problem != Screencopy::noScreencopyMessage() ? std::optional(*problem) : std::nullopt;
  }
  screencopy_->adopt(std::move(std::get<std::unique_ptr<Screencopy>>(made)));
  const auto connection = screencopy_->connection();
  auto *const *screencopy = std::get_if<Screencopy *>(&connection);
  if (screencopy != nullptr && backend() == WaylandCaptureBackend::screencopy) {
    if (const std::optional<QString> output = oneShotOutput((*screencopy)->outputs(), !screenPixels.has_value())) {
      (*screencopy)->startEarly(*output, false, ScreencopyLink::requestTimeout);
    }
  }
  return std::nullopt;
}

WaylandCaptureBackend WaylandSessionAdapters::backend() const {
  // The screencopy connection probed is the one the capture and the selection use.
  return waylandCaptureBackend(
      [link = screencopy_] { return std::holds_alternative<Screencopy *>(link->connection()); });
}

void WaylandSessionAdapters::addCaptureServices(Desktop &desktop) {
  desktop.pointer = std::make_unique<WaylandPointer>();
  desktop.screenCapture = screenCapture(backend(), *desktop.mainQueue, access_, screencopy_);
}

void WaylandSessionAdapters::addTrayServices(Desktop &desktop) {
  desktop.hotKeys = hotKeys();
  desktop.applications = std::make_unique<WaylandApplications>();
  desktop.windowList = std::make_unique<WaylandWindowList>();
  if (backend() == WaylandCaptureBackend::kwin) {
    desktop.screenSnapshot = std::make_unique<KWinScreenSnapshot>();
  } else if (backend() == WaylandCaptureBackend::portal) {
    desktop.screenSnapshot = std::make_unique<PortalScreenSnapshot>(*desktop.mainQueue, access_);
  } else {
    desktop.screenSnapshot = std::make_unique<WaylandScreenSnapshot>(screencopy_);
  }
  desktop.inputGrab = std::make_unique<QtInputGrab>(QtInputGrab::WindowGrabs::none);
  desktop.eventMonitor = std::make_unique<QtEventMonitor>();
  desktop.surfaces = std::make_unique<WaylandSurfaces>();
  desktop.notifications = waylandFeedbackNotifications();
  desktop.permission = std::make_unique<WaylandCapturePermission>(backend(), access_);
  // Qt's clipboard takes a selection only from a window that has the keyboard; data control
  // needs none. GNOME offers no data control: there only the selection overlay copies.
  desktop.clipboard = DataControlClipboard::connect(std::make_unique<QtClipboard>());
}
