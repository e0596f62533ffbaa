#pragma once

#include "platform/Surfaces.h"

class QtSurfaces : public Surfaces {
public:
  void prepare(QWidget &window, Kind kind) override;
  void setFrame(QWidget &window, const QRectF &globalFrame) override;
  QRect toolkitGeometry(const QRectF &globalFrame) const override;
  QRectF globalFrame(const QRect &toolkitGeometry) const override;
  QPointF globalPoint(const QPointF &toolkitPoint) const override;
};
