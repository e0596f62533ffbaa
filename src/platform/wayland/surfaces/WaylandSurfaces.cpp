// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/surfaces/WaylandSurfaces.h"

#include "platform/qt/DevicePixels.h"
#include "platform/wayland/client/WaylandClient.h"
#include "platform/wayland/surfaces/LayerPanel.h"
#include "platform/wayland/surfaces/LayerShell.h"

#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainterPath>
#include <QScreen>
#include <QWidget>
#include <QtDebug>

namespace {

// Shows windows as layer-shell panels where it can and leaves the others to Qt. prepare() decides
// for each window by giving it a LayerPanel child; setFrame(), setShape() and drag() look for that
// child and otherwise take the ordinary path, so prepare() has to come first. Overlays get no
// panel: this property marks them, and setFrame() makes them full-screen.
constexpr const char *overlayProperty = "vistelOverlay";

} // namespace

WaylandSurfaces::WaylandSurfaces() : WaylandSurfaces(std::make_shared<WaylandClient>()) {}
WaylandSurfaces::WaylandSurfaces(std::shared_ptr<WaylandClient> client) : client_(std::move(client)) {}
WaylandSurfaces::~WaylandSurfaces() = default;

LayerShell *WaylandSurfaces::layerShell() {
  if (!layerShellTried_) {
    // Set before trying, so a failure is neither repeated nor logged again. Whether the shell is
    // still usable is asked at each call.
    layerShellTried_ = true;
    QString why;
    layerShell_ = LayerShell::connect(client_->connection(&why), &why);
    if (!layerShell_) {
      qInfo().noquote() << "Panels show as ordinary windows:" << why;
    }
  }
  return layerShell_ && layerShell_->usable() ? layerShell_.get() : nullptr;
}

LayerPanel *WaylandSurfaces::layerPanel(const QWidget &window) {
  // Direct children only, so a panel belonging to a window nested deeper is not taken for this
  // one's.
  return window.findChild<LayerPanel *>(QString(), Qt::FindDirectChildrenOnly);
}

void WaylandSurfaces::prepare(QWidget &window, Kind kind) {
  QtSurfaces::prepare(window, kind);
  window.setProperty(overlayProperty, kind == Kind::overlay);
  // Preparing a window twice must not give it a second panel.
  if (kind == Kind::overlay || layerPanel(window) != nullptr) {
    return;
  }
  if (LayerShell *shell = layerShell()) {
    // The window owns the panel as its parent. The flash goes on the overlay layer and lets clicks
    // through.
    new LayerPanel(window, *shell, kind == Kind::flash ? LayerPanel::Layer::overlay : LayerPanel::Layer::top,
                   kind == Kind::flash);
  } else if (kind == Kind::flash) {
    // Without layer shell the flash could only be a window the compositor places where it
    // likes and may focus: it runs its course unseen.
    window.setAttribute(Qt::WA_DontShowOnScreen);
  }
}

void WaylandSurfaces::setFrame(QWidget &window, const QRectF &globalFrame) {
  const QRect geometry = toolkitGeometry(globalFrame);
  window.setGeometry(geometry);
  if (LayerPanel *panel = layerPanel(window)) {
    panel->setGeometry(geometry);
    return;
  }
  if (!window.property(overlayProperty).toBool()) {
    return;
  }
  for (QScreen *screen : QGuiApplication::screens()) {
    // Only an exact match counts; a frame that equals no screen keeps just the geometry set above.
    if (screen->geometry() == geometry) {
      window.setScreen(screen);
      // Shown full-screen on that output; the geometry keeps Qt's idea of where it lies.
      window.setWindowState(Qt::WindowFullScreen);
      return;
    }
  }
}

void WaylandSurfaces::setShape(QWidget &window, const QPainterPath &shape, const QRectF &hitArea) {
  LayerPanel *panel = layerPanel(window);
  if (panel == nullptr) {
    QtSurfaces::setShape(window, shape, hitArea);
    return;
  }
  // The compositor blends the panel's pixels: only where the pointer reaches it matters.
  QRegion covered;
  for (const QRect &rect : DevicePixels::covered(shape, 1, window.size())) {
    covered += rect;
  }
  // Rounds the hit area outwards to whole units: an edge from 0.5 to 10.2 becomes 0 to 11.
  panel->setInputArea(covered.intersected(hitArea.toAlignedRect()));
}

void WaylandSurfaces::drag(QWidget &source, std::unique_ptr<QMimeData> data, const QImage &icon) {
  // The source may be a widget deep inside, but the panel hangs on its top-level window.
  if (LayerPanel *panel = layerPanel(*source.window())) {
    panel->drag(std::move(data), icon);
    return;
  }
  QtSurfaces::drag(source, std::move(data), icon);
}
