#include "desktop/LinuxDesktop.h"

#include "desktop/CaptureOnlyDesktop.h"
#include "platform/linux/CanberraSoundPlayer.h"
#include "platform/linux/JsonFilePreferences.h"
#include "platform/linux/LinuxRunningInstances.h"
#include "platform/linux/LinuxVisionService.h"
#include "platform/linux/ProcessHandle.h"
#include "platform/linux/XdgAutostartLoginItem.h"
#include "platform/qt/GrantedScreenCapturePermission.h"
#include "platform/qt/QtClipboard.h"
#include "platform/qt/QtCursors.h"
#include "platform/qt/QtEventMonitor.h"
#include "platform/qt/QtInputGrab.h"
#include "platform/qt/QtStatusItem.h"
#include "platform/qt/QtSurfaces.h"
#include "platform/wayland/CaptureAccess.h"
#include "platform/wayland/GnomeCustomKeybindings.h"
#include "platform/wayland/KGlobalAccelShortcuts.h"
#include "platform/wayland/KWinScreenSnapshot.h"
#include "platform/wayland/PortalGlobalShortcuts.h"
#include "platform/wayland/ScreencopyLink.h"
#include "platform/wayland/WaylandApplications.h"
#include "platform/wayland/WaylandCaptureBackend.h"
#include "platform/wayland/WaylandCapturePermission.h"
#include "platform/wayland/WaylandHotKeys.h"
#include "platform/wayland/WaylandScreenSnapshot.h"
#include "platform/wayland/WaylandSurfaces.h"
#include "platform/wayland/WaylandWindowList.h"
#include "platform/x11/QtXcbConnection.h"
#include "platform/x11/X11Applications.h"
#include "platform/x11/X11HotKeyService.h"
#include "platform/x11/X11KeyboardMap.h"
#include "platform/x11/X11ScreenSnapshot.h"
#include "platform/x11/X11Surfaces.h"
#include "platform/x11/X11WindowList.h"

#include <QCoreApplication>

namespace {

// The desktop's own way to bind global shortcuts, probed once; on compositors without
// one, the lines for the compositor's configuration.
std::unique_ptr<HotKeyService> waylandHotKeys() {
  const QString program = QCoreApplication::applicationFilePath();
  constexpr std::chrono::seconds patience(2);
  // Plasma 5's portal takes shortcuts only when its session is made, so it binds nothing
  // recorded later: there, kglobalaccel itself.
  const bool plasma5 = qEnvironmentVariable("KDE_SESSION_VERSION") == QLatin1String("5");
  if (plasma5 && KGlobalAccelShortcuts::offered(patience)) {
    return std::make_unique<WaylandHotKeys>(std::make_unique<KGlobalAccelShortcuts>(), QString(), program);
  }
  if (PortalGlobalShortcuts::offered(patience)) {
    return std::make_unique<WaylandHotKeys>(std::make_unique<PortalGlobalShortcuts>(), QString(), program);
  }
  if (KGlobalAccelShortcuts::offered(patience)) {
    return std::make_unique<WaylandHotKeys>(std::make_unique<KGlobalAccelShortcuts>(), QString(), program);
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

void addSessionServices(Desktop &desktop, SessionKind session) {
  if (session == SessionKind::wayland) {
    desktop.hotKeys = waylandHotKeys();
    desktop.applications = std::make_unique<WaylandApplications>();
    desktop.windowList = std::make_unique<WaylandWindowList>();
    if (waylandCaptureBackend() == WaylandCaptureBackend::kwin) {
      desktop.screenSnapshot = std::make_unique<KWinScreenSnapshot>();
    } else {
      desktop.screenSnapshot = std::make_unique<WaylandScreenSnapshot>(std::make_shared<ScreencopyLink>());
    }
    desktop.eventMonitor = std::make_unique<QtEventMonitor>();
  } else {
    desktop.hotKeys = std::make_unique<X11HotKeyService>();
    desktop.applications = std::make_unique<X11Applications>();
    desktop.windowList = std::make_unique<X11WindowList>();
    desktop.screenSnapshot = std::make_unique<X11ScreenSnapshot>();
    desktop.eventMonitor = std::make_unique<QtEventMonitor>(&X11KeyboardMap::unshiftedKeysym);
  }
}

} // namespace

std::unique_ptr<Desktop> makeLinuxDesktop(SessionKind session) {
  // The tray program's services are those of a one-shot capture and the rest.
  auto access = std::make_shared<CaptureAccess>();
  auto desktop = makeCaptureOnlyDesktop(session, access);
  addSessionServices(*desktop, session);
  desktop->preferences = std::make_unique<JsonFilePreferences>(JsonFilePreferences::defaultPath());
  desktop->loginItem = std::make_unique<XdgAutostartLoginItem>(XdgAutostartLoginItem::defaultEntryPath(),
                                                               QCoreApplication::applicationFilePath());
  if (xcb_connection_t *connection = qtXcbConnection()) {
    desktop->surfaces = std::make_unique<X11Surfaces>(connection);
  } else if (session == SessionKind::wayland) {
    desktop->surfaces = std::make_unique<WaylandSurfaces>();
  } else {
    desktop->surfaces = std::make_unique<QtSurfaces>();
  }
  desktop->clipboard = std::make_unique<QtClipboard>();
  desktop->sound = std::make_unique<CanberraSoundPlayer>();
  if (session == SessionKind::wayland) {
    desktop->permission = std::make_unique<WaylandCapturePermission>(waylandCaptureBackend(), access);
  } else {
    desktop->permission = std::make_unique<GrantedScreenCapturePermission>();
  }
  desktop->statusItem = std::make_unique<QtStatusItem>();
  desktop->runningInstances = std::make_unique<LinuxRunningInstances>(
      LinuxRunningInstances::defaultFolder(), ProcessHandle::ownExecutableName(), [] { QCoreApplication::quit(); });
  desktop->inputGrab = std::make_unique<QtInputGrab>();
  desktop->cursors = std::make_unique<QtCursors>();
  desktop->vision = std::make_unique<LinuxVisionService>();
  return desktop;
}
