// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QPointF>

// Coordinates: an image's own points, from its top-left corner.

// The pointer's shape over the application's windows. The shape set last is shown.
class Cursors {
public:
  virtual ~Cursors() = default;
  // The system arrow: the application no longer chooses a shape.
  virtual void setArrow() = 0;
  virtual void setCrosshair() = 0;
  // A shape drawn by the application; `hotSpot` in the image's points from its top-left.
  // Setting the same image again is cheap.
  virtual void setImage(const QImage &image, const QPointF &hotSpot) = 0;
};
