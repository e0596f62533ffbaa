// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/Cursors.h"

// Remembers the shape set last.
class FakeCursors : public Cursors {
public:
  enum class Shape { arrow, crosshair, image };
  void setArrow() override { shape = Shape::arrow; }
  void setCrosshair() override { shape = Shape::crosshair; }
  void setImage(const QImage &value, const QPointF &spot) override {
    shape = Shape::image;
    image = value;
    hotSpot = spot;
  }

  Shape shape = Shape::arrow;
  QImage image;
  QPointF hotSpot;
};
