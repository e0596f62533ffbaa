// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/AppIcon.h"

#include <QApplication>
#include <QIcon>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

// Paints the application's window icon at a fixed square size, or draws a substitute mark when
// none is set. The substitute's lengths are fractions of the widget's width, so it scales with the
// size given to the constructor.
AppIcon::AppIcon(int size, QWidget *parent) : QWidget(parent) {
  setFixedSize(size, size);
}

void AppIcon::paintEvent(QPaintEvent * /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Looked up at each paint, so an icon set later appears with the next repaint.
  const QIcon icon = QApplication::windowIcon();
  if (!icon.isNull()) {
    icon.paint(&painter, rect());
    return;
  }
  // A rounded square with a viewfinder: corner marks around a lens.
  const qreal side = width();
  // At a side of 100 the margin is 6, the box is 88 wide and its corner radius is 19.8.
  const QRectF box = QRectF(rect()).adjusted(side * 0.06, side * 0.06, -side * 0.06, -side * 0.06);
  QLinearGradient fill(box.topLeft(), box.bottomLeft());
  fill.setColorAt(0, QColor(64, 156, 255));
  fill.setColorAt(1, QColor(88, 86, 214));
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill);
  painter.drawRoundedRect(box, box.width() * 0.225, box.width() * 0.225);

  QPen pen(Qt::white, side * 0.06, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  const QRectF frame = box.adjusted(box.width() * 0.24, box.height() * 0.24, -box.width() * 0.24, -box.height() * 0.24);
  const qreal arm = frame.width() * 0.28;
  QPainterPath corners;
  for (const QPointF &corner : {frame.topLeft(), frame.topRight(), frame.bottomRight(), frame.bottomLeft()}) {
    // Arms point towards the center: the top-left corner gets positive dx and dy, the bottom-right
    // corner negative ones, as y grows downwards.
    const qreal dx = corner.x() < frame.center().x() ? arm : -arm;
    const qreal dy = corner.y() < frame.center().y() ? arm : -arm;
    // moveTo() starts a separate stroke for each corner, so the four marks are not joined to each
    // other.
    corners.moveTo(corner.x() + dx, corner.y());
    corners.lineTo(corner);
    corners.lineTo(corner.x(), corner.y() + dy);
  }
  painter.drawPath(corners);
  // The lens is only filled; with the pen still on, its stroke would widen the circle.
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  const qreal lens = frame.width() * 0.3;
  painter.drawEllipse(frame.center(), lens / 2, lens / 2);
}
