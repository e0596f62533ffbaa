// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QPointF>

// The pointer shape of window mode: a black camera with a thin white outline, drawn once
// per process.
class CameraCursor {
public:
  static const CameraCursor &shared();

  const QImage &image() const { return image_; }
  // The centre of the image, from its top-left.
  QPointF hotSpot() const { return hotSpot_; }

  // The camera symbol at the size of a 17-point semibold system symbol.
  static QImage symbol();
  // `base` recoloured: its shape in `colour`, its transparency kept.
  static QImage tinted(const QImage &base, const QColor &colour);
  // The cursor image from a symbol: eight white copies one point around, the black one on top.
  static QImage outlined(const QImage &base);

private:
  CameraCursor();
  QImage image_;
  QPointF hotSpot_;
};
