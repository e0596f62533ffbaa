// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/ScreenStream.h"
#include "platform/x11/X11Display.h"

#include <QRect>
#include <QString>
#include <cstdint>
#include <memory>

// A stream of a rectangle of the root window: XDamage tells what changed, so an unchanged
// area is never copied; a changed one is copied through a memory segment shared with the
// server (MIT-SHM), or plain GetImage where the server shares none; XFixes gives the
// pointer to paint in. Its own connection to the server, like the capture's.
class X11ScreenStream : public ScreenStream {
public:
  struct Opened {
    std::unique_ptr<X11ScreenStream> stream;
    QString problem; // when there is no stream
  };
  // `pixels` in root window pixels (origin top-left); a null rectangle for the whole root.
  static Opened open(const QRect &pixels, bool drawPointer);
  ~X11ScreenStream() override;
  X11ScreenStream(const X11ScreenStream &) = delete;
  X11ScreenStream &operator=(const X11ScreenStream &) = delete;

  QSize frameSize() const override { return area_.size(); }
  Read read(double now, StreamFrame &frame) override;

private:
  struct Segment;
  X11ScreenStream(const QRect &area, bool drawPointer);
  QString attach();
  QRegion takeDamage();
  QRegion pointerDamage();
  bool copy(QImage &into);

  X11Display display_;
  QRect area_;
  bool drawPointer_;
  uint8_t damageEvent_ = 0;
  uint32_t damage_ = 0;
  uint32_t region_ = 0;
  std::unique_ptr<Segment> segment_;
  bool copyAll_ = true; // the first frame, and the one after a miss
  QRect pointerBox_;    // where the pointer was drawn last, in the area's pixels
  uint32_t pointerSerial_ = 0;
};
