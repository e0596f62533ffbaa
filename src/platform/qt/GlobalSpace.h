// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPointF>
#include <QRectF>

// Converts between Qt's desktop space (top-left origin, y down) and the system's
// global space (bottom-left of the primary screen, y up). The one place adapters
// turn coordinates around.
class GlobalSpace {
public:
  // `primaryGeometry` is the primary screen's geometry in Qt space.
  explicit GlobalSpace(const QRectF &primaryGeometry)
      : originX_(primaryGeometry.left()), flipY_(primaryGeometry.top() + primaryGeometry.height()) {}
  // The layout of the running application's screens.
  static GlobalSpace current();

  QPointF toGlobal(const QPointF &qtPoint) const { return {qtPoint.x() - originX_, flipY_ - qtPoint.y()}; }
  QPointF fromGlobal(const QPointF &point) const { return {point.x() + originX_, flipY_ - point.y()}; }
  QRectF toGlobal(const QRectF &qtRect) const {
    return {qtRect.x() - originX_, flipY_ - (qtRect.y() + qtRect.height()), qtRect.width(), qtRect.height()};
  }
  QRectF fromGlobal(const QRectF &rect) const {
    return {rect.x() + originX_, flipY_ - (rect.y() + rect.height()), rect.width(), rect.height()};
  }
  // A global rectangle in the space of the screen that has `screenGeometry` in Qt space:
  // from that screen's top-left corner, y down.
  QRectF onScreen(const QRectF &rect, const QRectF &screenGeometry) const {
    return fromGlobal(rect).translated(-screenGeometry.topLeft());
  }

private:
  double originX_;
  double flipY_;
};
