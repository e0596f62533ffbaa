// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/x11/EwmhConnection.h"

#include <QRect>
#include <memory>
#include <xcb/xcb.h>

// A connection of the capture's own to the X server, made on first use and again after
// the server went away, with what the server offers for reading the screen. Its own, not
// the toolkit's: when the server goes, a capture says so instead of taking the program
// down with the toolkit.
class X11Display {
public:
  X11Display() = default;
  ~X11Display();
  X11Display(const X11Display &) = delete;
  X11Display &operator=(const X11Display &) = delete;

  // Connects when needed; false without a display.
  bool connect();
  // Called before the connection goes away, so what depends on it can let go.
  void disconnect();

  xcb_connection_t *connection() const { return connection_; }
  // Counts connections made: what a server kept for an earlier one is gone with it.
  unsigned generation() const { return generation_; }
  xcb_window_t root() const { return root_; }
  int screenNumber() const { return screenNumber_; }
  QRect rootBounds() const;
  // The window manager's properties of this connection; not ready where none are set.
  EwmhConnection &ewmh() const { return *ewmh_; }
  // Shared memory passed as a descriptor (MIT-SHM 1.2), the cursor image (XFixes) and
  // window shapes (SHAPE).
  bool sharedMemoryWithFd() const { return shmWithFd_; }
  bool cursorImage() const { return xfixes_; }
  bool shapes() const { return shape_; }

private:
  xcb_connection_t *connection_ = nullptr;
  xcb_screen_t *screen_ = nullptr;
  xcb_window_t root_ = XCB_WINDOW_NONE;
  int screenNumber_ = 0;
  std::unique_ptr<EwmhConnection> ewmh_;
  bool shmWithFd_ = false;
  bool xfixes_ = false;
  bool shape_ = false;
  unsigned generation_ = 0;
};
