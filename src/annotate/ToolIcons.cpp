// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotate/ToolIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace ToolIcons {

namespace {

// Paints each toolbar icon with vector strokes on a transparent canvas of 20 by 20 units, the size
// set here. The public functions pass `drawn` a painting callback, which runs at once, and get
// back a finished icon. All coordinates below are in those units, so changing this size does not
// scale the shapes.
constexpr int side = 20;

QIcon drawn(const std::function<void(QPainter &)> &draw) {
  QPixmap pixmap(side * 2, side * 2);
  // The pixmap has 40 by 40 real pixels; a ratio of 2, set before the painter starts, lets
  // callbacks draw in 20 units and stay sharp on dense screens.
  pixmap.setDevicePixelRatio(2);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  draw(painter);
  // Painting must end before the icon takes the pixmap.
  painter.end();
  return QIcon(pixmap);
}

QPen inkPen(const QColor &ink, double width = 1.6) {
  QPen pen(ink, width);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  return pen;
}

} // namespace

QIcon tool(AnnotationTool tool, const QColor &ink) {
  return drawn([tool, ink](QPainter &p) {
    p.setPen(inkPen(ink));
    p.setBrush(Qt::NoBrush);
    // `kind` is null for tools without a mark, so it is tested before use. `drawIcon` starts with
    // the ink pen and no fill.
    if (const MarkKind *kind = tool.kind()) {
      kind->drawIcon(p, ink);
    } else if (tool.isSelect()) {
      p.setBrush(ink);
      p.drawPolygon(QPolygonF{{6, 3}, {6, 16}, {9.5, 12.5}, {12, 17.5}, {14, 16.5}, {11.5, 11.5}, {16, 11}});
    } else {
      // Two overlapping corner brackets, which enclose the square from 6 to 14.
      p.drawPolyline(QPolygonF{{6, 2}, {6, 14}, {18, 14}});
      p.drawPolyline(QPolygonF{{2, 6}, {14, 6}, {14, 18}});
    }
  });
}

QIcon swatch(const QColor &color) {
  return drawn([color](QPainter &p) {
    // The faint dark outline keeps a white swatch visible on a white background.
    p.setPen(QPen(QColor(0, 0, 0, 90), 1));
    p.setBrush(color);
    p.drawEllipse(QRectF(3.5, 3.5, 13, 13));
  });
}

QIcon width(int widthIndex, const QColor &ink) {
  return drawn([widthIndex, ink](QPainter &p) {
    // Indexes 0, 1 and 2 give 1.5, 3.5 and 5.5 units. The round caps add half of that at each end,
    // so the widest line spans 1.25 to 18.75 and still fits.
    p.setPen(QPen(ink, 1.5 + 2.0 * widthIndex, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(4, 10), QPointF(16, 10));
  });
}

QIcon dragOut(const QColor &ink) {
  return drawn([ink](QPainter &p) {
    p.setPen(inkPen(ink));
    p.drawRoundedRect(QRectF(3, 5, 11, 11), 2, 2);
    p.drawLine(QPointF(10, 10), QPointF(17, 3));
    p.drawPolyline(QPolygonF{{12.5, 3}, {17, 3}, {17, 7.5}});
  });
}

QIcon hideSensitive(const QColor &ink) {
  return drawn([ink](QPainter &p) {
    p.setPen(inkPen(ink));
    QPainterPath shield(QPointF(10, 2.5));
    shield.lineTo(16.5, 5);
    shield.cubicTo(QPointF(16.5, 12), QPointF(13, 15.5), QPointF(10, 17.5));
    shield.cubicTo(QPointF(7, 15.5), QPointF(3.5, 12), QPointF(3.5, 5));
    shield.closeSubpath();
    p.drawPath(shield);
    // The fill is set only after the shield is drawn; earlier, it would fill the shield and
    // swallow the bar.
    p.setBrush(ink);
    p.drawRect(QRectF(7, 8.5, 6, 3));
  });
}

} // namespace ToolIcons
