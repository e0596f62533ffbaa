// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QRect>
#include <cstddef>
#include <memory>
#include <optional>
#include <xcb/xcb.h>

class X11Display;

// The root's pixels of `rect` through a plain GetImage request, in a picture of their own;
// null when the server gives them in another layout.
QImage readRootPlainly(xcb_connection_t *connection, xcb_window_t root, const QRect &rect);
// `part`, read from the root's `readable` part of `wanted`, in a picture of all of
// `wanted` whose pixels off the root stay black.
QImage onBlack(const QImage &part, const QRect &readable, const QRect &wanted);

// Reads the root window's pixels for a capture: through a memory segment shared with the
// server where it passes descriptors, a band at a time into a picture of its own, else with
// plain GetImage requests. (The selection's snapshot lends its segments to the picture
// instead: it is shown at once and let go, where a capture is kept.)
class X11RootPixels {
public:
  explicit X11RootPixels(X11Display &display);
  ~X11RootPixels();
  X11RootPixels(const X11RootPixels &) = delete;
  X11RootPixels &operator=(const X11RootPixels &) = delete;

  // The pixels of `rect` (inside the root) as a 32-bit picture; none when the server
  // cannot give them in that layout.
  std::optional<QImage> read(const QRect &rect);

private:
  struct Segment;
  std::optional<QImage> readShared(const QRect &rect);
  bool supportedDepth(uint8_t depth) const;

  X11Display &display_;
  std::unique_ptr<Segment> segment_;
  unsigned segmentGeneration_ = 0;
  bool sharedMemory_ = true; // until the server refuses it
};
