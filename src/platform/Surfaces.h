#pragma once

#include <QPointF>
#include <QRect>
#include <QRectF>

class QWidget;

// Placing the application's own windows: overlays, the flash and feedback panels.
// Frames are in global space; the adapter turns them into toolkit geometry.
class Surfaces {
public:
  enum class Kind {
    overlay,  // full-screen selection overlay: above everything, takes keyboard and pointer
    flash,    // above everything, click-through, never focused
    panel,    // toast and card: above normal windows, never focused, never activates the app
  };
  virtual ~Surfaces() = default;
  // Sets the window flags and attributes of `window` for its kind, before it is shown.
  virtual void prepare(QWidget &window, Kind kind) = 0;
  // Moves and sizes a top-level window to a frame in global points.
  virtual void setFrame(QWidget &window, const QRectF &globalFrame) = 0;
  virtual QRect toolkitGeometry(const QRectF &globalFrame) const = 0;
  virtual QRectF globalFrame(const QRect &toolkitGeometry) const = 0;
  virtual QPointF globalPoint(const QPointF &toolkitPoint) const = 0;
};
