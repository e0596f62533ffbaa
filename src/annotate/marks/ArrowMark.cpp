// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotate/marks/MarkShapes.h"

#include <QLineF>
#include <QPainter>
#include <QPolygonF>

namespace {

class ArrowMark : public SegmentMark {
public:
  QString name() const override { return QStringLiteral("arrow"); }
  QChar key() const override { return QLatin1Char('A'); }
  QString title() const override { return QCoreApplication::translate("AnnotationEditorWindow", "Arrow"); }

  void drawIcon(QPainter &p, const QColor &ink) const override {
    p.drawLine(QPointF(4, 16), QPointF(14, 6));
    p.setBrush(ink);
    p.drawPolygon(QPolygonF{{16.5, 3.5}, {9.5, 6}, {14, 10.5}});
  }

  void paint(QPainter &painter, const Annotation &arrow, const MarkPaintContext & /*context*/) const override {
    const QLineF shaft(arrow.points.front(), arrow.points.back());
    const double headLength = 4 * arrow.width + 8;
    const double headHalfWidth = 2 * arrow.width + 4;
    if (shaft.length() < 1) {
      return;
    }
    const QPointF direction = (shaft.p2() - shaft.p1()) / shaft.length();
    const QPointF normal(-direction.y(), direction.x());
    const double reach = std::min(headLength, shaft.length());
    const QPointF base = shaft.p2() - direction * reach;
    painter.setPen(MarkShapes::strokePen(arrow.color, arrow.width));
    painter.drawLine(QLineF(shaft.p1(), base + direction * (reach / 4)));
    painter.setPen(Qt::NoPen);
    painter.setBrush(arrow.color);
    painter.drawPolygon(QPolygonF{shaft.p2(), base + normal * headHalfWidth, base - normal * headHalfWidth});
  }

protected:
  // The head reaches out about four widths from the shaft.
  double reach(const Annotation &mark) const override { return (5 * mark.width + 6) / 2 + 2; }
};

} // namespace

const MarkKind &Marks::arrow() {
  static const ArrowMark kind;
  return kind;
}
