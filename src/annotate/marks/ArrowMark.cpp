// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotate/marks/MarkShapes.h"

#include <QPainter>
#include <QPolygonF>

namespace {

// Draws an arrow from the first point to the last with a single head and leaves placing, picking
// and handles to SegmentMark. The painting is shared in MarkShapes, and one stateless instance
// serves each caller.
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
    MarkShapes::paintArrow(painter, arrow, false);
  }

protected:
  // The head is wider than the shaft: at width 4 it spreads 12 pixels sideways, within the 15
  // given here.
  double reach(const Annotation &mark) const override { return MarkShapes::arrowReach(mark); }
};

} // namespace

const MarkKind &Marks::arrow() {
  static const ArrowMark kind;
  return kind;
}
