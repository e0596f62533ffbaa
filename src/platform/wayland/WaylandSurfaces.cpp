/*
 * Marks overlay windows in prepare and, when a marked window later gets a frame equal to some
 * screen's geometry, turns it full-screen on that screen. The mark must be set first, so prepare
 * comes before setFrame.
 */
#include "platform/wayland/WaylandSurfaces.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

constexpr const char *overlayProperty = "vistelOverlay";

} // namespace

void WaylandSurfaces::prepare(QWidget &window, Kind kind) {
  QtSurfaces::prepare(window, kind);
  window.setProperty(overlayProperty, kind == Kind::overlay);
}

void WaylandSurfaces::setFrame(QWidget &window, const QRectF &globalFrame) {
  const QRect geometry = toolkitGeometry(globalFrame);
  window.setGeometry(geometry);
  if (!window.property(overlayProperty).toBool()) {
    return;
  }
  for (QScreen *screen : QGuiApplication::screens()) {
    // Only an exact match counts: an overlay covering part of a screen, or two of them, keeps
    // plain geometry.
    if (screen->geometry() == geometry) {
      window.setScreen(screen);
      // Shown full-screen on that output; the geometry keeps Qt's idea of where it lies.
      window.setWindowState(Qt::WindowFullScreen);
      return;
    }
  }
}
