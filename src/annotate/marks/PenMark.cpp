// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotate/marks/MarkShapes.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Draws a freehand stroke through the recorded points in the mark's colour and width. StrokeMark
// joins the points into a path and tests hits against the same segments, and the round caps from
// strokePen turn a single tap into a visible dot.
class PenMark : public StrokeMark {
public:
  QString name() const override { return QStringLiteral("pen"); }
  QChar key() const override { return QLatin1Char('P'); }
  QString title() const override { return QCoreApplication::translate("AnnotationEditorWindow", "Pen"); }

  void drawIcon(QPainter &p, const QColor & /*ink*/) const override {
    QPainterPath path(QPointF(3, 14));
    path.cubicTo(QPointF(6, 4), QPointF(10, 18), QPointF(17, 6));
    p.drawPath(path);
  }

  void paint(QPainter &painter, const Annotation &stroke, const MarkPaintContext & /*context*/) const override {
    painter.setPen(MarkShapes::strokePen(stroke.color, stroke.width));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path(stroke));
  }
};

} // namespace

const MarkKind &Marks::pen() {
  static const PenMark kind;
  return kind;
}
