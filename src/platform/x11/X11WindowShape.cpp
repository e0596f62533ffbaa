// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/x11/X11WindowShape.h"

#include "platform/qt/DevicePixels.h"
#include "platform/x11/X11Compositing.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <cmath>
#include <vector>
#include <xcb/shape.h>
#include <xcb/xcb.h>

namespace {

// Turns a painter path and a hit rectangle, both in the window's logical coordinates, into lists
// of device pixel rectangles and sends them to the X server through the Shape extension. The two
// are stored first, so the event filter can apply them again from the same values when the
// window's size, scale or native id changes. Requests go out only once a native window exists;
// until then the stored values wait for the next event.
xcb_rectangle_t xRectangle(const QRect &rect) {
  return {static_cast<int16_t>(rect.x()), static_cast<int16_t>(rect.y()), static_cast<uint16_t>(rect.width()),
          static_cast<uint16_t>(rect.height())};
}

void setRegion(xcb_connection_t *connection, xcb_window_t window, xcb_shape_kind_t kind,
               const std::vector<QRect> &rects) {
  std::vector<xcb_rectangle_t> xRects;
  xRects.reserve(rects.size());
  for (const QRect &rect : rects) {
    xRects.push_back(xRectangle(rect));
  }
  // An empty list is a valid request: it sets an empty region, which is not the same as removing
  // the shape.
  xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, kind, XCB_CLIP_ORDERING_UNSORTED, window, 0, 0,
                       static_cast<uint32_t>(xRects.size()), xRects.data());
}

} // namespace

X11WindowShape::X11WindowShape(QWidget &window, xcb_connection_t *connection, const X11Compositing &compositing)
    : QObject(&window), window_(window), connection_(connection), compositing_(compositing) {
  window_.installEventFilter(this);
}

void X11WindowShape::set(const QPainterPath &shape, const QRectF &hitArea) {
  shape_ = shape;
  hitArea_ = hitArea;
  apply();
}

void X11WindowShape::apply() {
  const QWindow *handle = window_.windowHandle();
  // internalWinId only reads the id, where winId would force a native window into being.
  if (handle == nullptr || window_.internalWinId() == 0) {
    return; // applied when the window is shown
  }
  const auto window = static_cast<xcb_window_t>(window_.internalWinId());
  const qreal scale = handle->devicePixelRatio();
  const QSize deviceSize(int(std::lround(window_.width() * scale)), int(std::lround(window_.height() * scale)));
  // A mask of XCB_NONE removes any bounding region set by an earlier call, for example while
  // compositing was off.
  if (window_.testAttribute(Qt::WA_TranslucentBackground) && compositing_.isActive()) {
    // Blended: everything painted shows, shadows included.
    xcb_shape_mask(connection_, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, window, 0, 0, XCB_NONE);
  } else {
    setRegion(connection_, window, XCB_SHAPE_SK_BOUNDING, DevicePixels::covered(shape_, scale, deviceSize));
  }
  const QRect hit = DevicePixels::touched(hitArea_, scale, deviceSize);
  // With an empty hit area the input region is empty, so the pointer reaches whatever lies beneath
  // the window.
  setRegion(connection_, window, XCB_SHAPE_SK_INPUT, hit.isEmpty() ? std::vector<QRect>{} : std::vector<QRect>{hit});
  // xcb buffers requests; without the flush the new shape could wait until something else is sent.
  xcb_flush(connection_);
}

bool X11WindowShape::eventFilter(QObject *watched, QEvent *event) {
  if (watched == &window_) {
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::WinIdChange:
    case QEvent::ScreenChangeInternal:
      apply();
      break;
    default:
      break;
    }
  }
  // False lets the window go on to handle the event itself.
  return false;
}
