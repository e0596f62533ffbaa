// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt/QtSurfaces.h"

#include "platform/qt/DevicePixels.h"
#include "platform/qt/GlobalSpace.h"

#include <QDrag>
#include <QImage>
#include <QMimeData>
#include <QPainterPath>
#include <QPixmap>
#include <QRegion>
#include <QWidget>

void QtSurfaces::prepare(QWidget &window, Kind kind) {
  Qt::WindowFlags flags = Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::NoDropShadowWindowHint;
  switch (kind) {
  case Kind::overlay:
    flags |= Qt::Tool | Qt::X11BypassWindowManagerHint;
    break;
  case Kind::flash:
    flags |= Qt::Tool | Qt::X11BypassWindowManagerHint | Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus;
    window.setAttribute(Qt::WA_TransparentForMouseEvents);
    break;
  case Kind::panel:
    flags |= Qt::ToolTip | Qt::WindowDoesNotAcceptFocus;
    break;
  case Kind::pin:
    // A utility window the window manager keeps above (_NET_WM_STATE_ABOVE on X11), not
    // activated when it shows (below) and focused when clicked.
    flags |= Qt::Tool;
    break;
  }
  window.setWindowFlags(flags);
  window.setAttribute(Qt::WA_ShowWithoutActivating);
  // A panel made without a compositing manager gets no alpha channel: where nothing
  // would blend, it paints opaque inside its shape and shows nothing outside it.
  window.setAttribute(Qt::WA_TranslucentBackground,
                      kind == Kind::flash || ((kind == Kind::panel || kind == Kind::pin) && compositing()));
}

void QtSurfaces::setFrame(QWidget &window, const QRectF &globalFrame) {
  window.setGeometry(toolkitGeometry(globalFrame));
}

QRect QtSurfaces::toolkitGeometry(const QRectF &globalFrame) const {
  return GlobalSpace::current().fromGlobal(globalFrame).toAlignedRect();
}

QRectF QtSurfaces::globalFrame(const QRect &toolkitGeometry) const {
  return GlobalSpace::current().toGlobal(QRectF(toolkitGeometry));
}

QPointF QtSurfaces::globalPoint(const QPointF &toolkitPoint) const {
  return GlobalSpace::current().toGlobal(toolkitPoint);
}

bool QtSurfaces::isTranslucent(const QWidget &window) const {
  return window.testAttribute(Qt::WA_TranslucentBackground);
}

void QtSurfaces::setAlpha(QWidget &window, double alpha) {
  window.setWindowOpacity(alpha);
}

void QtSurfaces::setShape(QWidget &window, const QPainterPath &shape, const QRectF & /*hitArea*/) {
  if (isTranslucent(window)) {
    window.clearMask();
    return;
  }
  QRegion region;
  for (const QRect &rect : DevicePixels::covered(shape, 1, window.size())) {
    region += rect;
  }
  // An empty mask would mean no mask at all: keep a single pixel instead.
  window.setMask(region.isEmpty() ? QRegion(0, 0, 1, 1) : region);
}

void QtSurfaces::drag(QWidget &source, std::unique_ptr<QMimeData> data, const QImage &icon) {
  auto *drag = new QDrag(&source);
  drag->setMimeData(data.release());
  if (!icon.isNull()) {
    drag->setPixmap(QPixmap::fromImage(icon));
  }
  drag->exec(Qt::CopyAction);
}
