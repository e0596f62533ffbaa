// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/x11/X11Surfaces.h"

#include "platform/x11/X11WindowShape.h"

#include <QWidget>

// Keeps one X11WindowShape per window, made on the first setShape and reused after that, and
// applies them all again when compositing changes.
X11Surfaces::X11Surfaces(xcb_connection_t *connection)
    : connection_(connection), compositing_(connection, X11Compositing::displayScreen()) {
  QObject::connect(&compositing_, &X11Compositing::changed, [this] {
    for (const QPointer<X11WindowShape> &shape : shapes_) {
      if (shape) {
        shape->apply();
      }
    }
  });
}

void X11Surfaces::setShape(QWidget &window, const QPainterPath &shape, const QRectF &hitArea) {
  auto *windowShape = window.findChild<X11WindowShape *>(QString(), Qt::FindDirectChildrenOnly);
  if (windowShape == nullptr) {
    // Shapes vanish with their windows and leave null pointers; dropping those here keeps the list
    // from growing.
    std::erase_if(shapes_, [](const QPointer<X11WindowShape> &s) { return s.isNull(); });
    windowShape = new X11WindowShape(window, connection_, compositing_);
    shapes_.emplace_back(windowShape);
  }
  windowShape->set(shape, hitArea);
}
