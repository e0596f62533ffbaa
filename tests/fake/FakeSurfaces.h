#pragma once

#include "fake/FakeScreens.h"
#include "platform/Surfaces.h"

#include <map>

class QWidget;

// Converts against the fake primary screen and remembers each window's kind and
// last frame, so tests check placement in global space.
class FakeSurfaces : public Surfaces {
public:
  explicit FakeSurfaces(const FakeScreens &screens) : screens_(screens) {}

  void prepare(QWidget &window, Kind kind) override;
  void setFrame(QWidget &window, const QRectF &globalFrame) override;
  QRect toolkitGeometry(const QRectF &globalFrame) const override;
  QRectF globalFrame(const QRect &toolkitGeometry) const override;
  QPointF globalPoint(const QPointF &toolkitPoint) const override;

  std::map<const QWidget *, Kind> kinds;
  std::map<const QWidget *, QRectF> frames;

private:
  double flipY() const;
  const FakeScreens &screens_;
};
