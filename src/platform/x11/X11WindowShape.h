// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QPainterPath>
#include <QRectF>

class QWidget;
class X11Compositing;
struct xcb_connection_t;

// Holds one window's shape and applies it as X Shape regions in device pixels: the
// bounding region (what shows) wherever the window's pixels do not blend, and the
// input region (where the pointer reaches it). Re-applied whenever the window is
// shown, resized, moved to another screen or given a new native window. Lives as a
// child of its window.
class X11WindowShape : public QObject {
  Q_OBJECT

public:
  X11WindowShape(QWidget &window, xcb_connection_t *connection, const X11Compositing &compositing);

  void set(const QPainterPath &shape, const QRectF &hitArea);
  void apply();

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  QWidget &window_;
  xcb_connection_t *connection_;
  const X11Compositing &compositing_;
  QPainterPath shape_;
  QRectF hitArea_;
};
