// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop/DesktopSessionChoice.h"

#include "platform/wayland/capture/WaylandCaptureBackend.h"
#include "platform/wayland/surfaces/WaylandFeedback.h"

#include <optional>

namespace {

using Session = DesktopSession;

// Decides which way each concern of the desktop goes, from environment variables and from probes
// asked as the need arises. decideDesktopSession() starts from the X11 defaults, leaves them for
// an X11 display, and for Wayland settles capture and pointer first, then shortcuts, windows and
// feedback for the tray program. Helpers append to the session's warnings, and the shortcuts
// helper also fills in the compositor. Probes run in order of preference, so moving a test changes
// both the outcome and which questions the desktop gets.
Session::Capture waylandCapture(const DesktopProbes &probes, QStringList &warnings) {
  const QString forced = probes.variable("VISTEL_WAYLAND_CAPTURE");
  // The check ignores case and outer spaces, so " KWin " raises no warning, while a value made of
  // spaces alone does. The chooser below is given the raw text, not this cleaned one.
  if (!forced.isEmpty() && !QStringList{"screencopy", "kwin", "portal"}.contains(forced.trimmed().toLower())) {
    warnings << QStringLiteral("VISTEL_WAYLAND_CAPTURE is \"%1\"; it takes screencopy, kwin or portal, so the "
                               "session decides")
                    .arg(forced);
  }
  // The callback puts a question to the desktop when the chooser asks about that capture; a
  // capture it doesn't ask about costs no probe. The two values that are no Wayland capture answer
  // false.
  return chooseWaylandCapture(forced, [&](Session::Capture capture) {
    switch (capture) {
    case Session::Capture::screencopy:
      return probes.screencopy();
    case Session::Capture::kwin:
      return probes.kwinScreenShot();
    case Session::Capture::portal:
      return probes.screenshotPortal();
    case Session::Capture::x11:
    case Session::Capture::none:
      break;
    }
    return false;
  });
}

// Expects `desktop` in lower case, as does isHyprland(): the comparison with the name is
// case-sensitive.
bool isSway(const DesktopProbes &probes, const QString &desktop) {
  return !probes.variable("SWAYSOCK").isEmpty() || desktop.contains(QLatin1String("sway"));
}

bool isHyprland(const DesktopProbes &probes, const QString &desktop) {
  return !probes.variable("HYPRLAND_INSTANCE_SIGNATURE").isEmpty() || desktop.contains(QLatin1String("hyprland"));
}

// The desktop's own way to bind global shortcuts; on compositors without one, the lines for
// the compositor's configuration.
Session::Shortcuts waylandShortcuts(const DesktopProbes &probes, const QString &desktop, QString &compositor) {
  // On Plasma, kglobalaccel itself, as Plasma's own programs bind: one component that lasts
  // across starts and follows the keyboard layout. Plasma 5's portal binds nothing recorded
  // after its session is made, and Plasma 6's makes a component of its own for each session.
  const bool plasma = desktop.split(QLatin1Char(':')).contains(QLatin1String("kde"));
  // This test and the one after the portal exclude each other through `plasma`, so kglobalaccel is
  // asked about at most once although it appears twice.
  if (plasma && probes.kglobalaccel()) {
    return Session::Shortcuts::kglobalaccel;
  }
  if (probes.shortcutsPortal()) {
    return Session::Shortcuts::portal;
  }
  // Elsewhere than on Plasma the portal has been tried first, and kglobalaccel is the next choice.
  if (!plasma && probes.kglobalaccel()) {
    return Session::Shortcuts::kglobalaccel;
  }
  // GNOME before 48: its own keyboard settings, once the user agrees.
  if (desktop.contains(QLatin1String("gnome")) && probes.gnomeKeybindings()) {
    return Session::Shortcuts::gnomeKeybindings;
  }
  // The order settles sessions that match more than one test: with SWAYSOCK set on a desktop named
  // "river", river wins. When nothing matches, compositor stays empty, which describe() shows as
  // "none".
  if (isHyprland(probes, desktop)) {
    compositor = QStringLiteral("hyprland");
  } else if (desktop.contains(QLatin1String("river"))) {
    compositor = QStringLiteral("river");
  } else if (isSway(probes, desktop)) {
    compositor = QStringLiteral("sway");
  }
  return Session::Shortcuts::compositorLines;
}

Session::Feedback waylandFeedback(const DesktopProbes &probes, QStringList &warnings) {
  const QString forced = probes.variable("VISTEL_WAYLAND_FEEDBACK");
  const QString name = forced.trimmed().toLower();
  if (!forced.isEmpty() && name != QLatin1String("panels") && name != QLatin1String("notifications")) {
    warnings << QStringLiteral("VISTEL_WAYLAND_FEEDBACK is \"%1\"; it takes panels or notifications, so the "
                               "session decides")
                    .arg(forced);
  }
  // Both the chooser and the last line may need this answer, so it is kept after the first
  // question and the probe runs at most once.
  std::optional<bool> layerShell;
  const auto offersLayerShell = [&] {
    if (!layerShell) {
      layerShell = probes.layerShell();
    }
    return *layerShell;
  };
  // The choice of notifications holds only if a notification server answers; otherwise the panels
  // below are used, so feedback has a way to show.
  if (chooseWaylandFeedback(forced, offersLayerShell) == WaylandFeedback::notifications &&
      probes.notificationServer()) {
    return Session::Feedback::notifications;
  }
  // Panels: layer surfaces where the compositor offers them, ordinary windows elsewhere.
  return offersLayerShell() ? Session::Feedback::layerSurfaces : Session::Feedback::windows;
}

} // namespace

// Fills the session in from top to bottom and returns as soon as the display or the scope needs no
// more. What is set before a return therefore holds for the shorter path too.
DesktopSession decideDesktopSession(const SessionChoice &display, const DesktopProbes &probes, SessionScope scope) {
  Session session;
  session.desktop = probes.variable("XDG_CURRENT_DESKTOP");
  // The variable is a colon-separated list, and a whole entry must match: "KDE" counts, as does
  // "foo:KDE", but "kde-like" does not.
  const bool plasma = session.desktop.toLower().split(QLatin1Char(':')).contains(QLatin1String("kde"));
  session.logoKey = plasma ? LogoKeyName::meta : LogoKeyName::super;
  if (!display.warning.isEmpty()) {
    session.warnings << display.warning;
  }
  // The remaining members keep their defaults, which are the X11 ways; a new member's default has
  // to suit X11 for this return to stay right.
  if (display.kind == SessionKind::x11) {
    return session;
  }
  const QString desktop = session.desktop.toLower();
  session.display = Session::Display::wayland;
  session.capture = waylandCapture(probes, session.warnings);
  // Where the compositor tells the pointer's place, through its socket.
  if (!probes.variable("SWAYSOCK").isEmpty()) {
    // Here the variable alone counts, unlike in isSway(), where the desktop's name is enough: a
    // session named sway without SWAYSOCK doesn't get this value.
    session.pointer = Session::PointerPlace::swayFocusedOutput;
  } else if (!probes.variable("HYPRLAND_INSTANCE_SIGNATURE").isEmpty()) {
    session.pointer = Session::PointerPlace::hyprlandCursor;
  } else {
    session.pointer = Session::PointerPlace::lastSeen;
  }
  // These replace the X11 defaults before the early return, so that a one-shot Wayland session
  // doesn't claim X11 grabs or X11 windows.
  session.shortcuts = Session::Shortcuts::compositorLines;
  session.windows = Session::Windows::none;
  session.feedback = Session::Feedback::windows;
  if (scope == SessionScope::oneShotCapture) {
    return session;
  }
  session.shortcuts = waylandShortcuts(probes, desktop, session.compositor);
  // Follows the desktop and not the chosen way of binding, so it can be true with compositorLines
  // as well; describe() mentions it for kglobalaccel and the portal.
  session.typedTriggers = plasma;
  if (!probes.variable("SWAYSOCK").isEmpty()) {
    session.windows = Session::Windows::sway;
  } else if (!probes.variable("HYPRLAND_INSTANCE_SIGNATURE").isEmpty()) {
    session.windows = Session::Windows::hyprland;
  } else if (probes.kwinScripting()) {
    // KWin is asked about only when neither socket variable is set. If it declines, windows stays
    // none from above.
    session.windows = Session::Windows::kwinScript;
  }
  session.feedback = waylandFeedback(probes, session.warnings);
  return session;
}
