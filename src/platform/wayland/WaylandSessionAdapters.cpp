// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/WaylandSessionAdapters.h"

#include "desktop/DesktopSession.h"
#include "platform/Applications.h"
#include "platform/DesktopNotifications.h"
#include "platform/linux/KdeKeyboardLayout.h"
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
#include "platform/wayland/data/KeyboardFocusClipboard.h"
#include "platform/wayland/shortcuts/FallbackShortcuts.h"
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

// Turns the choices held in a DesktopSession into the concrete services of a Wayland session.
// Factory functions each switch on one choice and return one service, and captureServices and
// trayServices gather the results into two groups. Shared objects tie the groups together: the
// capture and the selection's picture are offered the same screencopy link, and the capture, the
// picture and the permission the same record of refusals. prepareOneShot can put a connection into
// that link ahead of time and start a reading on it.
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
  // The x11 and none choices end here, so the caller gets a service and not a null pointer; it
  // carries the text that tells the user what to install.
  return std::make_unique<UnavailableScreenCapture>(queue, noWaylandCaptureMessage());
}

// WaylandHotKeys receives either a binder or the session's compositor string, not both. The
// kglobalaccel, portal and gnomeKeybindings choices make a binder; x11Grabs and compositorLines
// leave it null, and only then is the string passed on.
std::unique_ptr<HotKeyService> hotKeys(const DesktopSession &session) {
  const QString program = QCoreApplication::applicationFilePath();
  std::unique_ptr<ShortcutBinder> binder;
  switch (session.shortcuts) {
  case DesktopSession::Shortcuts::kglobalaccel:
    binder = std::make_unique<KGlobalAccelShortcuts>(std::make_unique<KdeKeyboardLayout>());
    break;
  case DesktopSession::Shortcuts::portal:
    // Plasma's portal hands the triggers to kglobalaccel, which KWin matches by the key
    // the layout types.
    binder = std::make_unique<PortalGlobalShortcuts>(session.typedTriggers ? std::make_unique<KdeKeyboardLayout>()
                                                                           : nullptr);
    // Where GNOME's portal refuses, GNOME's own keyboard settings, as before it had one.
    if (session.desktop.toLower().contains(QLatin1String("gnome")) && GnomeCustomKeybindings::offered()) {
      // The portal's binder moves into the wrapper, which then takes its place in the variable and
      // holds both ways. The desktop test ignores case and looks anywhere in the string, so
      // "ubuntu:GNOME" comes here as well as "GNOME".
      binder =
          std::make_unique<FallbackShortcuts>(std::move(binder), std::make_unique<GnomeCustomKeybindings>(program));
    }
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
  // The compositor string has to be settled before this line: moving the binder empties it, and a
  // test made afterwards would find none even where the desktop has one.
  return std::make_unique<WaylandHotKeys>(std::move(binder), compositor, program);
}

// The switch has to follow the same session.capture as screenCapture, so that the frozen picture
// and the later capture read the screen the same way. Only the portal's picture takes the access
// record; KWin's takes nothing from here.
std::unique_ptr<ScreenSnapshot> screenSnapshot(const DesktopSession &session, MainQueue &queue,
                                               std::shared_ptr<CaptureAccess> access,
                                               std::shared_ptr<ScreencopyLink> screencopy,
                                               std::shared_ptr<const OutputScales> scales) {
  switch (session.capture) {
  case DesktopSession::Capture::kwin:
    return std::make_unique<KWinScreenSnapshot>();
  case DesktopSession::Capture::portal:
    return std::make_unique<PortalScreenSnapshot>(queue, std::move(access), std::move(scales));
  case DesktopSession::Capture::screencopy:
  case DesktopSession::Capture::x11:
  case DesktopSession::Capture::none:
    break;
  }
  // Besides screencopy, the x11 and none choices also arrive here. There is no counterpart to
  // UnavailableScreenCapture, so this class is given the link even when the session chose no way
  // to capture.
  return std::make_unique<WaylandScreenSnapshot>(std::move(screencopy));
}

// A selection is taken only from a window that has the keyboard; data control needs none.
// GNOME offers no data control: there a window takes the keyboard for the moment it copies.
std::unique_ptr<Clipboard> clipboard(WaylandClient &client) {
  if (auto dataControl =
          DataControlClipboard::connect(client.connection(), std::make_unique<KeyboardFocusClipboard>())) {
    return dataControl;
  }
  // The keyboard-focus clipboard made for the attempt above was handed over to connect, so a
  // second one is made for the case where data control did not come about.
  return std::make_unique<KeyboardFocusClipboard>();
}

// The output a one-shot capture will read, where that is known before Qt starts: the only
// one, or for the screen under the pointer, the one the compositor says the pointer is on.
std::optional<QString> oneShotOutput(const std::vector<Screencopy::Output> &outputs, bool underPointer) {
  // A single output needs no pointer, so this answer holds for a capture of given pixels too. With
  // several outputs and no interest in the pointer, nothing is known yet and the result is empty.
  if (outputs.size() == 1) {
    return outputs.front().name;
  }
  if (!underPointer) {
    return std::nullopt;
  }
  std::optional<QPoint> pointer;
  // Sway tells the focused output but no pointer position, so the middle of that output stands in
  // for it. Hyprland is asked only when sway gives no answer, and its position may be missing as
  // well.
  if (const std::optional<QRect> focused = SwayIpc(SwayIpc::socketFromEnvironment()).focusedOutput()) {
    pointer = focused->center();
  } else {
    pointer = HyprlandIpc(HyprlandIpc::socketFromEnvironment()).cursorPosition();
  }
  // An unknown pointer matches no output, which makes the result empty. With two 1920x1080 outputs
  // side by side and the right one focused, its centre is (2879, 539), which lies only in the
  // rectangle starting at x = 1920.
  const auto on = std::find_if(outputs.begin(), outputs.end(), [&](const Screencopy::Output &output) {
    return pointer && output.logical.contains(*pointer);
  });
  return on != outputs.end() ? std::optional(on->name) : std::nullopt;
}

} // namespace

// Members are initialised in the order the class declares them, not in the order written here.
// scales_ is built from client_, so client_ must stay declared before it.
WaylandSessionAdapters::WaylandSessionAdapters()
    : access_(std::make_shared<CaptureAccess>()), screencopy_(std::make_shared<ScreencopyLink>()),
      client_(std::make_shared<WaylandClient>()), scales_(std::make_shared<OutputScales>(client_)) {}

// Returns a text only for a problem that should be reported; an empty result means the caller can
// go on, whether or not screencopy was found. The absence of screencopy is recognised by comparing
// the message itself, so connect must report it with exactly the text of noScreencopyMessage.
std::optional<QString> WaylandSessionAdapters::prepareOneShot(const std::optional<QRect> &screenPixels) {
  auto made = Screencopy::connect(ScreencopyLink::requestTimeout);
  if (const auto *problem = std::get_if<QString>(&made)) {
    // A compositor without screencopy may still offer KWin's interface or the portal.
    return *problem != Screencopy::noScreencopyMessage() ? std::optional(*problem) : std::nullopt;
  }
  // The link takes ownership here, and the code below uses only a plain pointer obtained back from
  // it. Adopting comes first so that the early reading runs on the connection the capture and the
  // selection will share.
  screencopy_->adopt(std::move(std::get<std::unique_ptr<Screencopy>>(made)));
  const auto connection = screencopy_->connection();
  // Started whether or not the session's choice later takes another way: then it is not used.
  if (auto *const *screencopy = std::get_if<Screencopy *>(&connection)) {
    // No pixel rectangle means the screen under the pointer is wanted. With a rectangle, only a
    // session with a single output starts early.
    if (const std::optional<QString> output = oneShotOutput((*screencopy)->outputs(), !screenPixels.has_value())) {
      (*screencopy)->startEarly(*output, false, ScreencopyLink::requestTimeout);
    }
  }
  return std::nullopt;
}

bool WaylandSessionAdapters::screencopyOffered() {
  return std::holds_alternative<Screencopy *>(screencopy_->connection());
}

// A missing connection counts as no layer shell, and the test must come first because the
// connection is dereferenced after it.
bool WaylandSessionAdapters::layerShellOffered() {
  const std::shared_ptr<WaylandConnection> connection = client_->connection();
  return connection != nullptr && LayerShell::offeredBy(*connection);
}

// The shared members are passed as copies of their pointers, so this object keeps its own for
// trayServices. The queue goes by reference and must outlive the capture service.
SessionCaptureServices WaylandSessionAdapters::captureServices(MainQueue &mainQueue, const DesktopSession &session) {
  return {
      // Qt 6.4 rounds a fractional output scale up to a whole number.
      .screens = makeOwned<WaylandScreens>(scales_),
      .pointer = makeOwned<WaylandPointer>(session.pointer),
      .screenCapture = screenCapture(session, mainQueue, access_, screencopy_, scales_),
  };
}

// The permission gets the same access record as the capture service, which is how a refusal noted
// during a capture reaches it. The clipboard is built from a plain reference to the client, unlike
// the surfaces, which share ownership of it.
SessionTrayServices WaylandSessionAdapters::trayServices(MainQueue &mainQueue, const DesktopSession &session) {
  return {
      .hotKeys = hotKeys(session),
      .applications = makeOwned<WaylandApplications>(),
      .windowList = makeOwned<WaylandWindowList>(session.windows),
      .screenSnapshot = screenSnapshot(session, mainQueue, access_, screencopy_, scales_),
      .inputGrab = makeOwned<QtInputGrab>(QtInputGrab::WindowGrabs::none),
      .eventMonitor = makeOwned<QtEventMonitor>(),
      .surfaces = makeOwned<WaylandSurfaces>(client_),
      .notifications = waylandFeedbackNotifications(session.feedback),
      .permission = makeOwned<WaylandCapturePermission>(session.capture, access_),
      .clipboard = clipboard(*client_),
  };
}
