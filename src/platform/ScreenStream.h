// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QRegion>

// One picture of a recorded area.
struct StreamFrame {
  QImage image;              // the whole area, valid until the next read
  QRegion damage;            // what changed since the frame before, in the image's pixels
  double timestamp = 0;      // the main queue's clock when it was read
  bool pointerDrawn = false; // the pointer is painted into it
};

// A live stream of one area of the screen, read a frame at a time. Each way of reading the
// screen that can stream implements it (X11 with XDamage; later wlr-screencopy with damage and
// the ScreenCast portal). The first read always gives a frame.
class ScreenStream {
public:
  enum class Read {
    changed,   // `frame` holds the area as it is now
    unchanged, // nothing in the area changed since the last frame: nothing was copied
    missed,    // it changed, but could not be copied now
    ended,     // the display went away: no more frames
  };
  virtual ~ScreenStream() = default;
  // The size in pixels of every frame.
  virtual QSize frameSize() const = 0;
  virtual Read read(double now, StreamFrame &frame) = 0;
};
