// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop/DesktopSession.h"

namespace {

// Builds the log line of a decided session. One helper per concern turns an enumeration value into
// a fixed phrase, and describe() joins the phrases with the display kind and the desktop's name.
// The helpers read nothing but their arguments and change nothing, so the line can be asked for
// again at no cost to the session. Their switches have no default: the fallback value breaks out
// to the return below, so a value added to an enumeration needs its own case or it reads as that
// fallback.
QString captureName(DesktopSession::Capture capture) {
  switch (capture) {
  case DesktopSession::Capture::x11:
    return QStringLiteral("X11 (MIT-SHM)");
  case DesktopSession::Capture::screencopy:
    return QStringLiteral("wlr-screencopy");
  case DesktopSession::Capture::kwin:
    return QStringLiteral("KWin ScreenShot2");
  case DesktopSession::Capture::portal:
    return QStringLiteral("screenshot portal");
  case DesktopSession::Capture::none:
    break;
  }
  return QStringLiteral("none");
}

// Takes the whole session because the phrase needs more than the enumeration: typedTriggers adds a
// suffix to the kglobalaccel and portal phrases, and compositor fills in the last one.
QString shortcutsName(const DesktopSession &session) {
  const QString typed = session.typedTriggers ? QStringLiteral(", keys as the layout types them") : QString();
  switch (session.shortcuts) {
  case DesktopSession::Shortcuts::x11Grabs:
    return QStringLiteral("X11 key grabs");
  case DesktopSession::Shortcuts::kglobalaccel:
    return QStringLiteral("kglobalaccel") + typed;
  case DesktopSession::Shortcuts::portal:
    return QStringLiteral("global shortcuts portal") + typed;
  case DesktopSession::Shortcuts::gnomeKeybindings:
    return QStringLiteral("GNOME custom keybindings");
  case DesktopSession::Shortcuts::compositorLines:
    break;
  }
  // With compositor "sway" this gives "sway configuration lines"; an empty compositor means
  // nothing is known to bind the keys, hence "none".
  return session.compositor.isEmpty() ? QStringLiteral("none")
                                      : QStringLiteral("%1 configuration lines").arg(session.compositor);
}

QString windowsName(DesktopSession::Windows windows) {
  switch (windows) {
  case DesktopSession::Windows::x11:
    return QStringLiteral("EWMH");
  case DesktopSession::Windows::sway:
    return QStringLiteral("sway IPC");
  case DesktopSession::Windows::hyprland:
    return QStringLiteral("Hyprland IPC");
  case DesktopSession::Windows::kwinScript:
    return QStringLiteral("KWin script");
  case DesktopSession::Windows::none:
    break;
  }
  return QStringLiteral("none");
}

QString pointerName(DesktopSession::PointerPlace pointer) {
  switch (pointer) {
  case DesktopSession::PointerPlace::x11:
    return QStringLiteral("X11");
  case DesktopSession::PointerPlace::swayFocusedOutput:
    return QStringLiteral("sway's focused output");
  case DesktopSession::PointerPlace::hyprlandCursor:
    return QStringLiteral("Hyprland's cursor");
  case DesktopSession::PointerPlace::lastSeen:
    break;
  }
  return QStringLiteral("last seen over the selection");
}

QString feedbackName(DesktopSession::Feedback feedback) {
  switch (feedback) {
  case DesktopSession::Feedback::windows:
    return QStringLiteral("windows");
  case DesktopSession::Feedback::layerSurfaces:
    return QStringLiteral("layer surfaces");
  case DesktopSession::Feedback::notifications:
    break;
  }
  return QStringLiteral("notifications");
}

} // namespace

QString DesktopSession::describe() const {
  const QString kind = display == Display::x11 ? QStringLiteral("X11") : QStringLiteral("Wayland");
  // Wayland with desktop "KDE" reads "Wayland (KDE)"; an unset desktop leaves the bare "Wayland".
  const QString named = desktop.isEmpty() ? kind : QStringLiteral("%1 (%2)").arg(kind, desktop);
  // One arg() call with all the texts replaces the markers in a single pass, so a "%2" inside the
  // desktop's name, which comes from the environment, stays as written.
  return QStringLiteral("%1; capture: %2; shortcuts: %3; windows: %4; pointer: %5; card and toast: %6")
      .arg(named, captureName(capture), shortcutsName(*this), windowsName(windows), pointerName(pointer),
           feedbackName(feedback));
}
