// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotate/marks/MarkShapes.h"

#include <QLineF>
#include <QPainter>
#include <QPolygonF>

namespace {

// A numbered disc at points[1] whose pointer ends at points[0].
class NumberPointerMark : public SegmentMark {
public:
  QString name() const override { return QStringLiteral("numberPointer"); }
  QChar key() const override { return QLatin1Char('Q'); }
  QString title() const override { return QCoreApplication::translate("AnnotationEditorWindow", "Numbered Pointer"); }
  bool numbered() const override { return true; }

  void drawIcon(QPainter &p, const QColor &ink) const override {
    p.drawEllipse(QRectF(7, 2, 11, 11));
    p.setBrush(ink);
    p.drawPolygon(QPolygonF{{2, 18}, {8.5, 9}, {11, 12}});
  }

  void paint(QPainter &painter, const Annotation &mark, const MarkPaintContext &context) const override {
    const QLineF pointer(mark.points.back(), mark.points.front());
    const double r = mark.stepDiameter() / 2;
    // A tip within the disc would be hidden, so no pointer is drawn. The test also keeps the
    // length above zero for the division.
    if (pointer.length() > r) {
      const QPointF direction = (pointer.p2() - pointer.p1()) / pointer.length();
      const QPointF normal(-direction.y(), direction.x());
      painter.setPen(QPen(MarkShapes::contrastingOutline(mark.color), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      painter.setBrush(mark.color);
      painter.drawPolygon(
          QPolygonF{pointer.p2(), pointer.p1() + normal * (r * 0.6), pointer.p1() - normal * (r * 0.6)});
    }
    // The disc goes on last because the wedge starts at its centre and has to be covered there.
    MarkShapes::paintNumberDisc(painter, mark, mark.points.back(), context.number);
  }

  QRectF paintedBounds(const Annotation &mark) const override {
    // Two pixels hold the outline, which reaches one pixel beyond the disc. The tip needs its own
    // rectangle, since it can lie far outside.
    const double r = mark.stepDiameter() / 2 + 2;
    return QRectF(mark.points.back() - QPointF(r, r), QSizeF(2 * r, 2 * r))
        .united(QRectF(mark.points.front(), QSizeF(0, 0)).adjusted(-3, -3, 3, 3));
  }

  bool contains(const Annotation &mark, const QPointF &point, double slop) const override {
    const double r = mark.stepDiameter() / 2;
    return QLineF(point, mark.points.back()).length() <= r + slop ||
           MarkShapes::distanceToSegment(point, mark.points.back(), mark.points.front()) <= r * 0.3 + slop;
  }
};

} // namespace

const MarkKind &Marks::numberPointer() {
  static const NumberPointerMark kind;
  return kind;
}
