// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QRectF>

// Coordinates: global points (origin at the bottom-left of the primary screen, y up).

// A picture of what the screens show, taken before the application puts its own
// full-screen windows over them.
class ScreenSnapshot {
public:
  virtual ~ScreenSnapshot() = default;
  // Whether translucent windows show what lies beneath them (a compositing manager runs).
  // When they do not, a translucent window appears black where it is not painted.
  virtual bool composites() const = 0;
  // Whether the desktop shows the screens to this application only as a picture (Wayland):
  // a selection's area is then cut from the picture taken when the selection began, which
  // is what the user saw, rather than read again once the overlay is gone.
  virtual bool selectsFromPicture() const = 0;
  // The pixels now shown inside a frame in global points, at device resolution;
  // a null image when they cannot be read.
  virtual QImage take(const QRectF &globalFrame) = 0;
  // Readies, ahead of the first selection, what taking a picture needs, so that the first
  // overlay comes up as fast as later ones. Shows nothing and asks nothing of the user.
  virtual void prepare() = 0;
};
