// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotate/ToolIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRadialGradient>
#include <functional>

namespace ToolIcons {

namespace {

constexpr int side = 20;

QIcon drawn(const std::function<void(QPainter &)> &draw) {
  QPixmap pixmap(side * 2, side * 2);
  pixmap.setDevicePixelRatio(2);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  draw(painter);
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
    switch (tool) {
    case AnnotationTool::select:
      p.setBrush(ink);
      p.drawPolygon(QPolygonF{{6, 3}, {6, 16}, {9.5, 12.5}, {12, 17.5}, {14, 16.5}, {11.5, 11.5}, {16, 11}});
      break;
    case AnnotationTool::arrow:
      p.drawLine(QPointF(4, 16), QPointF(14, 6));
      p.setBrush(ink);
      p.drawPolygon(QPolygonF{{16.5, 3.5}, {9.5, 6}, {14, 10.5}});
      break;
    case AnnotationTool::line:
      p.drawLine(QPointF(4, 16), QPointF(16, 4));
      break;
    case AnnotationTool::rectangle:
      p.drawRect(QRectF(3.5, 5.5, 13, 9));
      break;
    case AnnotationTool::ellipse:
      p.drawEllipse(QRectF(3.5, 5, 13, 10));
      break;
    case AnnotationTool::pen: {
      QPainterPath path(QPointF(3, 14));
      path.cubicTo(QPointF(6, 4), QPointF(10, 18), QPointF(17, 6));
      p.drawPath(path);
      break;
    }
    case AnnotationTool::highlighter: {
      QColor marker(255, 214, 0);
      p.setPen(QPen(marker, 6, Qt::SolidLine, Qt::FlatCap));
      p.drawLine(QPointF(3, 13), QPointF(17, 13));
      p.setPen(inkPen(ink, 1.2));
      p.drawLine(QPointF(5, 9), QPointF(15, 9));
      break;
    }
    case AnnotationTool::text: {
      QFont font = p.font();
      font.setPixelSize(15);
      font.setBold(true);
      p.setFont(font);
      p.drawText(QRectF(0, 0, side, side), Qt::AlignCenter, QStringLiteral("T"));
      break;
    }
    case AnnotationTool::step: {
      p.drawEllipse(QRectF(3, 3, 14, 14));
      QFont font = p.font();
      font.setPixelSize(10);
      font.setBold(true);
      p.setFont(font);
      p.drawText(QRectF(3, 3, 14, 14), Qt::AlignCenter, QStringLiteral("1"));
      break;
    }
    case AnnotationTool::crop:
      p.drawPolyline(QPolygonF{{6, 2}, {6, 14}, {18, 14}});
      p.drawPolyline(QPolygonF{{2, 6}, {14, 6}, {14, 18}});
      break;
    case AnnotationTool::redact:
      p.setBrush(ink);
      p.drawRect(QRectF(3, 6, 14, 8));
      break;
    case AnnotationTool::pixelate:
      for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
          QColor cell = ink;
          cell.setAlphaF((x + y) % 2 ? 0.35 : 0.9);
          p.fillRect(QRectF(3.5 + x * 4.5, 3.5 + y * 4.5, 4.2, 4.2), cell);
        }
      }
      break;
    case AnnotationTool::blur: {
      // A drop whose edge fades out.
      QRadialGradient soft(QPointF(10, 10), 8);
      QColor faded = ink;
      faded.setAlphaF(0);
      soft.setColorAt(0, ink);
      soft.setColorAt(0.45, ink);
      soft.setColorAt(1, faded);
      p.setPen(Qt::NoPen);
      p.setBrush(soft);
      p.drawEllipse(QRectF(2, 2, 16, 16));
      break;
    }
    }
  });
}

QIcon swatch(const QColor &color) {
  return drawn([color](QPainter &p) {
    p.setPen(QPen(QColor(0, 0, 0, 90), 1));
    p.setBrush(color);
    p.drawEllipse(QRectF(3.5, 3.5, 13, 13));
  });
}

QIcon width(int widthIndex, const QColor &ink) {
  return drawn([widthIndex, ink](QPainter &p) {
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
    p.setBrush(ink);
    p.drawRect(QRectF(7, 8.5, 6, 3));
  });
}

} // namespace ToolIcons
