// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fake/FakeSurfaces.h"

#include <QWidget>

// Stands in for the desktop's window surfaces: it stores what each window is given in maps keyed
// by the window's address, and converts between global coordinates, where y grows upward, and
// toolkit coordinates, where y grows downward. Every conversion turns y over at the top edge of
// the fake primary screen. Translucency is settled when a window is prepared, so a later change of
// compositing does not reach windows already prepared.
void FakeSurfaces::prepare(QWidget &window, Kind kind) {
  kinds[&window] = kind;
  translucent[&window] = (kind == Kind::panel || kind == Kind::pin) && compositing;
  window.setAttribute(Qt::WA_ShowWithoutActivating);
}

void FakeSurfaces::setFrame(QWidget &window, const QRectF &globalFrame) {
  frames[&window] = globalFrame;
  window.setGeometry(toolkitGeometry(globalFrame));
}

double FakeSurfaces::flipY() const {
  const auto primary = screens_.mainScreen();
  return primary ? primary->frame.top() + primary->frame.height() : 0.0;
}

// With the primary's top at 1000, a frame at y 100 of height 200 lands at 1000 - 300 = 700.
// Fractional edges are rounded outward.
QRect FakeSurfaces::toolkitGeometry(const QRectF &frame) const {
  return QRectF(frame.x(), flipY() - (frame.y() + frame.height()), frame.width(), frame.height()).toAlignedRect();
}

QRectF FakeSurfaces::globalFrame(const QRect &geometry) const {
  return {double(geometry.x()), flipY() - (geometry.y() + geometry.height()), double(geometry.width()),
          double(geometry.height())};
}

QPointF FakeSurfaces::globalPoint(const QPointF &point) const {
  return {point.x(), flipY() - point.y()};
}

bool FakeSurfaces::isTranslucent(const QWidget &window) const {
  // find leaves the map as it is; a window never prepared counts as opaque.
  const auto entry = translucent.find(&window);
  return entry != translucent.end() && entry->second;
}

void FakeSurfaces::setShape(QWidget &window, const QPainterPath &shape, const QRectF &hitArea) {
  shapes[&window] = {shape, hitArea};
}

void FakeSurfaces::drag(QWidget &source, std::unique_ptr<QMimeData> data, const QImage &icon) {
  drags.push_back({&source, std::move(data), icon});
}
