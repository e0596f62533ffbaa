// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QRect>
#include <QString>
#include <optional>

struct Desktop;
struct DesktopSession;

// The services that differ between display sessions (X11, Wayland); the rest of the
// desktop is the same on both. Which adapter serves each concern is the session's choice.
class SessionAdapters {
public:
  virtual ~SessionAdapters() = default;
  // Before any application object exists, for a one-shot capture of `screenPixels` (the
  // screen under the pointer when empty): why no capture can be made in this session at
  // all, none where one may be possible (which way is probed later). The adapters may
  // start reading the screen now, while the rest of the program starts.
  virtual std::optional<QString> prepareOneShot(const std::optional<QRect> &screenPixels) = 0;
  // Whether the compositor offers wlr-screencopy, on the connection the capture keeps.
  virtual bool screencopyOffered() = 0;
  // Whether the compositor offers wlr-layer-shell, on the connection the panels keep.
  virtual bool layerShellOffered() = 0;
  // What a one-shot capture needs of the session: the pointer and the screen capture.
  // Needs a running QGuiApplication.
  virtual void addCaptureServices(Desktop &desktop, const DesktopSession &session) = 0;
  // The rest the tray program needs of the session: shortcuts, applications, windows, the
  // selection's snapshot, input events and grabs, window placement and the capture permission.
  // Needs a running QApplication.
  virtual void addTrayServices(Desktop &desktop, const DesktopSession &session) = 0;
};
