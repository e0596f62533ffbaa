// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QRect>
#include <optional>
#include <vector>
#include <xcb/xcb.h>

class X11Display;

// Where windows are on the root, and this program's own windows taken off the screen
// for a grab and put back after it.
class X11OwnWindows {
public:
  struct Placement {
    QRect rootRect; // pixels, root coordinates, border included
    bool viewable = false;
  };
  // A window of this program that was taken off the screen.
  struct Removed {
    xcb_window_t window;
    bool unmapped; // else its frame was given an empty shape
    // The frame's own shape to give back, in the frame's coordinates; none when it had none.
    std::optional<std::vector<xcb_rectangle_t>> shape;
  };

  explicit X11OwnWindows(X11Display &display) : display_(display) {}

  // The child of the root that holds `window`: its frame when a window manager
  // reparented it, else the window itself. None if the window is gone.
  std::optional<xcb_window_t> topLevel(xcb_window_t window) const;
  std::optional<Placement> placement(xcb_window_t window) const;

  // This program's visible top-level windows over `rect`, taken off the screen. When this
  // returns the server has done it: what lay under them is uncovered.
  std::vector<Removed> remove(const QRect &rect) const;
  void restore(const std::vector<Removed> &removed) const;

private:
  std::optional<std::vector<xcb_rectangle_t>> boundingShape(xcb_window_t window) const;

  X11Display &display_;
};
