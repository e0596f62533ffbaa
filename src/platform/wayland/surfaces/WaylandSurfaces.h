// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/qt/QtSurfaces.h"

#include <memory>

class LayerPanel;
class LayerShell;
class ToolkitConnection;
class WaylandClient;

// Windows on a Wayland session, where a client cannot place its windows: an overlay asks
// the compositor to show it full-screen on the output whose frame it covers (a tiling
// compositor would otherwise tile it beside the others). Panels and the flash become
// layer surfaces where the compositor offers wlr-layer-shell, placed exactly, above the
// windows and never focused (a pin: from a click until the pointer leaves it); elsewhere (GNOME) they stay Qt's
// own windows, which the compositor stacks as it likes. At a fractional
// scale, which Qt 6.4 cannot draw at, an overlay's frozen picture lies beneath it at the
// screen's own pixels, where the compositor offers subsurfaces and viewports.
class WaylandSurfaces : public QtSurfaces {
public:
  // Layer surfaces on a connection of their own.
  WaylandSurfaces();
  // Layer surfaces on the application's connection `client`.
  explicit WaylandSurfaces(std::shared_ptr<WaylandClient> client);
  ~WaylandSurfaces() override;

  void prepare(QWidget &window, Kind kind) override;
  void setFrame(QWidget &window, const QRectF &globalFrame) override;
  void setShape(QWidget &window, const QPainterPath &shape, const QRectF &hitArea) override;
  // A layer surface draws its pixels at that opacity; Wayland gives other windows none.
  void setAlpha(QWidget &window, double alpha) override;
  // From a layer surface, the drag runs on its connection (Qt's knows no such surface).
  void drag(QWidget &source, std::unique_ptr<QMimeData> data, const QImage &icon) override;
  // A layer surface moves by its margins; a window of its own (GNOME) the compositor moves.
  bool startMove(QWidget &window) override;
  bool picturesBeneath(QWidget &overlay, const ScreenInfo &screen) override;
  void showBeneath(QWidget &overlay, const QImage &picture) override;

private:
  // The compositor's layer shell, connected on first use; null where there is none.
  LayerShell *layerShell();
  static LayerPanel *layerPanel(const QWidget &window);

  std::shared_ptr<WaylandClient> client_;
  std::unique_ptr<LayerShell> layerShell_;
  bool layerShellTried_ = false;
  // Qt's own connection, for what hangs from its surfaces; null where it is of no use.
  std::shared_ptr<ToolkitConnection> toolkit_;
  bool toolkitTried_ = false;
};
