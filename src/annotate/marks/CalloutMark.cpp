// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotate/marks/MarkShapes.h"
#include "annotate/marks/TextLayout.h"

#include <QLineF>
#include <QPainter>
#include <QPainterPath>

namespace {

// A box of words at points[1] whose pointer ends at points[0].
class CalloutMark : public SegmentMark {
public:
  QString name() const override { return QStringLiteral("callout"); }
  QChar key() const override { return QLatin1Char('K'); }
  QString title() const override { return QCoreApplication::translate("AnnotationEditorWindow", "Callout"); }
  bool hasText() const override { return true; }
  // The words start 8 pixels in from points[1]. box() grows by the same pad around them, so text
  // and box move together when that point is dragged.
  QPointF textOrigin(const Annotation &mark) const override { return mark.points.back() + QPointF(pad, pad); }

  void drawIcon(QPainter &p, const QColor & /*ink*/) const override {
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(5.5, 2.5, 12, 9), 2, 2);
    bubble.moveTo(8, 11.5);
    bubble.lineTo(2.5, 17.5);
    bubble.lineTo(11, 11.5);
    p.drawPath(bubble.simplified());
  }

  // The pointer is a wedge from the middle of the box to points[0], united with the box so that
  // one outline runs round both. Its base is half the shorter side: a box 80 by 36 gives 9 pixels
  // to each side of the centre.
  void paint(QPainter &painter, const Annotation &mark, const MarkPaintContext &context) const override {
    const QRectF box = this->box(mark);
    QPainterPath shape;
    shape.addRoundedRect(box, 6, 6);
    const QLineF pointer(box.center(), mark.points.front());
    // A tip inside the box gets no pointer, and the length test keeps the division below away from
    // zero.
    if (!box.contains(mark.points.front()) && pointer.length() > 1) {
      const QPointF direction = (pointer.p2() - pointer.p1()) / pointer.length();
      const QPointF normal(-direction.y(), direction.x());
      const double half = std::min(box.height(), box.width()) / 4;
      QPainterPath wedge;
      wedge.addPolygon(QPolygonF{pointer.p1() + normal * half, pointer.p2(), pointer.p1() - normal * half});
      shape = shape.united(wedge);
    }
    painter.setPen(QPen(MarkShapes::contrastingOutline(mark.color), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(mark.color);
    painter.drawPath(shape);
    TextLayout::of(mark.text, mark.textPixelSize())
        ->paint(painter, textOrigin(mark), MarkShapes::contrastingOutline(mark.color), QPen(Qt::NoPen),
                context.visible);
  }

  QRectF paintedBounds(const Annotation &mark) const override {
    // The tip is grown before the union because united() ignores a null rectangle. The round join
    // keeps the sharp tip's outline within these 3 pixels.
    const QRectF tip = QRectF(mark.points.front(), QSizeF(0, 0)).adjusted(-3, -3, 3, 3);
    return box(mark).adjusted(-3, -3, 3, 3).united(tip);
  }

  bool contains(const Annotation &mark, const QPointF &point, double slop) const override {
    const QRectF box = this->box(mark);
    // The pointer is picked by its distance from the centre line, so it can still be grabbed at
    // the tip, where the wedge narrows to nothing.
    return box.adjusted(-slop, -slop, slop, slop).contains(point) ||
           MarkShapes::distanceToSegment(point, box.center(), mark.points.front()) <= 4 + slop;
  }

private:
  static constexpr double pad = 8;
  QRectF box(const Annotation &mark) const {
    // Empty text is measured as one space, so the box comes from a laid out line.
    const QString shown = mark.text.isEmpty() ? QStringLiteral(" ") : mark.text;
    const QRectF words = TextLayout::of(shown, mark.textPixelSize())->bounds().translated(textOrigin(mark));
    return words.adjusted(-pad, -pad, pad, pad);
  }
};

} // namespace

const MarkKind &Marks::callout() {
  static const CalloutMark kind;
  return kind;
}
