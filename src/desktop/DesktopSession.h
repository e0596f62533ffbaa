// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/LogoKeyName.h"

#include <QString>
#include <QStringList>

// What this desktop is, and which way each concern goes: decided once at start from the
// environment and the desktop's answers, then handed to the adapters that serve it.
struct DesktopSession {
  enum class Display { x11, wayland };
  // How the screen is read.
  enum class Capture { x11, screencopy, kwin, portal, none };
  // How the global shortcuts are bound.
  enum class Shortcuts { x11Grabs, kglobalaccel, portal, gnomeKeybindings, compositorLines };
  // Where window places come from.
  enum class Windows { x11, sway, hyprland, kwinScript, none };
  // Where the pointer is taken to be while no window of Vistel's is under it.
  enum class PointerPlace { x11, swayFocusedOutput, hyprlandCursor, lastSeen };
  // How the card and the toasts show.
  enum class Feedback { windows, layerSurfaces, notifications };

  Display display = Display::x11;
  // XDG_CURRENT_DESKTOP as the session names it, empty when unset.
  QString desktop;
  // The compositor whose configuration binds keys, for Shortcuts::compositorLines: sway,
  // hyprland, river, or empty when unknown.
  QString compositor;
  Capture capture = Capture::x11;
  Shortcuts shortcuts = Shortcuts::x11Grabs;
  // The desktop matches a shortcut by the character its keys type (KDE Plasma, whose
  // kglobalaccel also serves its portal): combinations go to it as the layout types them.
  bool typedTriggers = false;
  // How the desktop writes the logo key in shortcuts (Meta on KDE Plasma, on X11 too).
  LogoKeyName logoKey = LogoKeyName::super;
  Windows windows = Windows::x11;
  PointerPlace pointer = PointerPlace::x11;
  Feedback feedback = Feedback::windows;
  // Overrides in the environment that name nothing, and were ignored.
  QStringList warnings;

  // One line for the log and for bug reports.
  QString describe() const;

  bool operator==(const DesktopSession &) const = default;
};
