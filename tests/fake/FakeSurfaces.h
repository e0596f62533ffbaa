// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "fake/FakeScreens.h"
#include "platform/Surfaces.h"

#include <QImage>
#include <QMimeData>
#include <QPainterPath>
#include <map>
#include <memory>
#include <vector>

class QWidget;

// Converts against the fake primary screen and remembers each window's kind, last
// frame and shape, so tests check placement in global space. Panels and pins prepared while
// `compositing` is true are translucent. Drags are kept, not run.
class FakeSurfaces : public Surfaces {
public:
  explicit FakeSurfaces(const FakeScreens &screens) : screens_(screens) {}

  void prepare(QWidget &window, Kind kind) override;
  void setFrame(QWidget &window, const QRectF &globalFrame) override;
  QRect toolkitGeometry(const QRectF &globalFrame) const override;
  QRectF globalFrame(const QRect &toolkitGeometry) const override;
  QPointF globalPoint(const QPointF &toolkitPoint) const override;
  bool isTranslucent(const QWidget &window) const override;
  void setShape(QWidget &window, const QPainterPath &shape, const QRectF &hitArea) override;
  void setAlpha(QWidget &window, double alpha) override { alphas[&window] = alpha; }
  void drag(QWidget &source, std::unique_ptr<QMimeData> data, const QImage &icon) override;

  struct Drag {
    const QWidget *source = nullptr;
    std::unique_ptr<QMimeData> data;
    QImage icon;
  };

  struct Shape {
    QPainterPath shape;
    QRectF hitArea;
  };

  std::map<const QWidget *, Kind> kinds;
  std::map<const QWidget *, QRectF> frames;
  std::map<const QWidget *, Shape> shapes;
  std::map<const QWidget *, bool> translucent;
  std::map<const QWidget *, double> alphas;
  std::vector<Drag> drags;
  bool compositing = false;

private:
  double flipY() const;
  const FakeScreens &screens_;
};
