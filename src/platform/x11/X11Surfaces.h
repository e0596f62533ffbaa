// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/qt/QtSurfaces.h"
#include "platform/x11/X11Compositing.h"

#include <QPointer>
#include <vector>

class X11WindowShape;

// Windows on an X display: panels are translucent where a compositing manager runs,
// and otherwise shaped in device pixels with the X Shape extension, so nothing outside
// their rounded shapes covers the desktop. Shapes follow a manager starting or stopping.
class X11Surfaces : public QtSurfaces {
public:
  explicit X11Surfaces(xcb_connection_t *connection);

  void setShape(QWidget &window, const QPainterPath &shape, const QRectF &hitArea) override;

protected:
  bool compositing() const override { return compositing_.isActive(); }

private:
  xcb_connection_t *connection_;
  X11Compositing compositing_;
  std::vector<QPointer<X11WindowShape>> shapes_;
};
