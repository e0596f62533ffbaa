#pragma once

#include "platform/qt/QtSurfaces.h"

// Windows on a Wayland session, where a client cannot place its windows: an overlay asks
// the compositor to show it full-screen on the output whose frame it covers (a tiling
// compositor would otherwise tile it beside the others).
class WaylandSurfaces : public QtSurfaces {
public:
  void prepare(QWidget &window, Kind kind) override;
  void setFrame(QWidget &window, const QRectF &globalFrame) override;
};
