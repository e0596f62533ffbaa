// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/ScreenInfo.h"

#include <QPointF>
#include <QRect>
#include <QRectF>
#include <memory>

class QImage;
class QMimeData;
class QPainterPath;
class QWidget;

// Coordinates: global points (origin at the bottom-left of the primary screen, y up);
// toolkit geometry only where a member says so.

// Placing the application's own windows: overlays, the flash and feedback panels, and
// the drags that begin on them. Frames are in global space; the adapter turns them into
// toolkit geometry.
class Surfaces {
public:
  enum class Kind {
    overlay, // full-screen selection overlay: above everything, takes keyboard and pointer
    flash,   // above everything, click-through, never focused
    panel,   // toast and card: above normal windows, never focused, never activates the app
    pin,     // a picture kept above the windows: not activated when shown, takes the keyboard
             // only once clicked (where the desktop lets a client stay above at all)
  };
  virtual ~Surfaces() = default;
  // Sets the window flags and attributes of `window` for its kind, before it is shown.
  virtual void prepare(QWidget &window, Kind kind) = 0;
  // Moves and sizes a top-level window to a frame in global points.
  virtual void setFrame(QWidget &window, const QRectF &globalFrame) = 0;
  virtual QRect toolkitGeometry(const QRectF &globalFrame) const = 0;
  virtual QRectF globalFrame(const QRect &toolkitGeometry) const = 0;
  virtual QPointF globalPoint(const QPointF &toolkitPoint) const = 0;

  // Whether what a prepared panel paints translucent can blend with the desktop behind
  // it: a compositing manager ran when it was prepared. Shadows are drawn only then.
  virtual bool isTranslucent(const QWidget &window) const = 0;
  // What a panel shows and where the pointer reaches it, in window coordinates (points).
  // Wherever its pixels would not blend (no compositing manager, or a window without
  // translucency), nothing outside `shape` shows and the desktop behind shows through;
  // where they blend, the window shows all it paints (its shadow too). The pointer
  // reaches the window only inside `hitArea` (and `shape`, where that limits it). The
  // adapter keeps this in step with the window's size, scale and native window, and
  // with a compositing manager starting or stopping.
  virtual void setShape(QWidget &window, const QPainterPath &shape, const QRectF &hitArea) = 0;
  // How opaque a prepared flash or panel shows, 0…1, blended with what is behind it where the
  // desktop can; where it cannot, the window stays opaque.
  virtual void setAlpha(QWidget &window, double alpha) = 0;
  // Hands `data` to another application by drag and drop, from `source`, a widget of a
  // panel or window on which the left button is held down now; `icon` follows the pointer. Copying
  // is the only action offered. It returns when the drag ends or once it runs, as the
  // desktop does it; what the target did is not told.
  virtual void drag(QWidget &source, std::unique_ptr<QMimeData> data, const QImage &icon) = 0;
  // Lets the desktop move `window` with the pointer, as the left button held down on it began;
  // false where the window is moved by its own setFrame as the pointer goes.
  virtual bool startMove(QWidget & /*window*/) { return false; }
  // Whether a prepared overlay on `screen` gets the screen's picture laid beneath it
  // (showBeneath), one picture pixel on each screen pixel, and paints over it as over a
  // composited desktop: where the toolkit cannot draw at the screen's scale and the desktop
  // can show a picture at its own pixels. Otherwise the overlay paints the picture itself.
  // Asked before the overlay's native window is made.
  virtual bool picturesBeneath(QWidget & /*overlay*/, const ScreenInfo & /*screen*/) { return false; }
  // Shows `picture`, what the screen under such an overlay showed, at its device pixels,
  // beneath all the overlay paints whenever it is shown, until it is hidden.
  virtual void showBeneath(QWidget & /*overlay*/, const QImage & /*picture*/) {}
};
