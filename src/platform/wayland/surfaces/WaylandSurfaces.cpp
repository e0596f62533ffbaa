// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/surfaces/WaylandSurfaces.h"

#include "platform/qt/DevicePixels.h"
#include "platform/wayland/client/WaylandClient.h"
#include "platform/wayland/surfaces/LayerPanel.h"
#include "platform/wayland/surfaces/LayerShell.h"
#include "platform/wayland/surfaces/PictureBeneath.h"
#include "platform/wayland/surfaces/ToolkitConnection.h"

#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainterPath>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QtDebug>
#include <algorithm>
#include <cmath>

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
    layerShellTried_ = true;
    QString why;
    layerShell_ = LayerShell::connect(client_->connection(&why), &why);
    if (!layerShell_) {
      qInfo().noquote() << "No layer surfaces for the panels:" << why;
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
  if (kind == Kind::overlay || layerPanel(window) != nullptr) {
    return;
  }
  if (LayerShell *shell = layerShell()) {
    // The window owns it.
    new LayerPanel(window, *shell, kind == Kind::flash ? LayerPanel::Layer::overlay : LayerPanel::Layer::top,
                   kind == Kind::flash);
    // A pin takes the keyboard when clicked, and gives it back when the pointer leaves it.
    layerPanel(window)->setKeyboardWhenClicked(kind == Kind::pin);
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

void WaylandSurfaces::setAlpha(QWidget &window, double alpha) {
  if (LayerPanel *panel = layerPanel(window)) {
    panel->setOpacity(alpha);
  }
}

void WaylandSurfaces::drag(QWidget &source, std::unique_ptr<QMimeData> data, const QImage &icon) {
  // The source may be a widget deep inside, but the panel hangs on its top-level window.
  if (LayerPanel *panel = layerPanel(*source.window())) {
    panel->drag(std::move(data), icon);
    return;
  }
  QtSurfaces::drag(source, std::move(data), icon);
}

bool WaylandSurfaces::startMove(QWidget &window) {
  if (layerPanel(window) != nullptr) {
    return false;
  }
  // A window of its own (GNOME): only the compositor can move it.
  QWindow *handle = window.windowHandle();
  return handle != nullptr && handle->startSystemMove();
}

bool WaylandSurfaces::picturesBeneath(QWidget &overlay, const ScreenInfo &screen) {
  // Qt draws the picture one pixel for one itself at a whole scale, the one it knows.
  const auto screens = QGuiApplication::screens();
  const auto qt =
      std::find_if(screens.begin(), screens.end(), [&](const QScreen *s) { return s->name() == screen.name; });
  const double toolkitScale = qt != screens.end() ? (*qt)->devicePixelRatio() : overlay.devicePixelRatioF();
  if (std::abs(screen.backingScaleFactor - toolkitScale) < 1e-3) {
    return false;
  }
  if (overlay.findChild<PictureBeneath *>(QString(), Qt::FindDirectChildrenOnly) != nullptr) {
    return true;
  }
  if (!toolkitTried_) {
    toolkitTried_ = true;
    toolkit_ = ToolkitConnection::open();
    if (!toolkit_) {
      qInfo() << "Overlays at a fractional scale show the screen as Qt draws it at the whole scale above: the "
                 "compositor offers Qt no subsurfaces and viewports";
    }
  }
  if (!toolkit_) {
    return false;
  }
  new PictureBeneath(overlay, toolkit_);
  return true;
}

void WaylandSurfaces::showBeneath(QWidget &overlay, const QImage &picture) {
  if (auto *beneath = overlay.findChild<PictureBeneath *>(QString(), Qt::FindDirectChildrenOnly)) {
    beneath->setPicture(picture);
  }
}
