#include "platform/qt/QtSurfaces.h"

#include "platform/qt/GlobalSpace.h"

#include <QWidget>

void QtSurfaces::prepare(QWidget &window, Kind kind) {
  Qt::WindowFlags flags = Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::NoDropShadowWindowHint;
  switch (kind) {
  case Kind::overlay:
    flags |= Qt::Tool | Qt::X11BypassWindowManagerHint;
    break;
  case Kind::flash:
    flags |= Qt::Tool | Qt::X11BypassWindowManagerHint | Qt::WindowTransparentForInput |
             Qt::WindowDoesNotAcceptFocus;
    window.setAttribute(Qt::WA_TransparentForMouseEvents);
    break;
  case Kind::panel:
    flags |= Qt::ToolTip | Qt::WindowDoesNotAcceptFocus;
    break;
  }
  window.setWindowFlags(flags);
  window.setAttribute(Qt::WA_ShowWithoutActivating);
  window.setAttribute(Qt::WA_TranslucentBackground, kind != Kind::overlay);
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
