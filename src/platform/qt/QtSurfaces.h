// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/Surfaces.h"

// Windows through Qt alone. Panels are translucent where the platform composites;
// a panel that is not is limited to its shape by the toolkit's window mask.
class QtSurfaces : public Surfaces {
public:
  void prepare(QWidget &window, Kind kind) override;
  void setFrame(QWidget &window, const QRectF &globalFrame) override;
  QRect toolkitGeometry(const QRectF &globalFrame) const override;
  QRectF globalFrame(const QRect &toolkitGeometry) const override;
  QPointF globalPoint(const QPointF &toolkitPoint) const override;
  bool isTranslucent(const QWidget &window) const override;
  void setShape(QWidget &window, const QPainterPath &shape, const QRectF &hitArea) override;
  // The window's opacity, which the window system blends.
  void setAlpha(QWidget &window, double alpha) override;
  // Qt's own drag, run to its end.
  void drag(QWidget &source, std::unique_ptr<QMimeData> data, const QImage &icon) override;

protected:
  // Whether a compositing manager blends windows with what is behind them now.
  virtual bool compositing() const { return true; }
};
