// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotate/marks/MarkShapes.h"

#include "annotate/marks/TextLayout.h"

#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace MarkShapes {

// Holds the geometry the kinds of mark share: drawing helpers first, then the base classes for
// segments, boxes, strokes and lenses. Each base class works from the mark's points alone, so hit
// tests, handles and bounds have to agree with what paint draws from the same points. Handle drags
// go through constrainedEnd and return a changed copy, leaving the given mark as it was. The paint
// helpers leave their pen, brush and font set on the painter. Apart from StrokeMark::contains, the
// code expects the points it reads to exist and does not check.
QColor contrastingOutline(const QColor &color) {
  return color.lightnessF() > 0.6 ? QColor(Qt::black) : QColor(Qt::white);
}

void paintNumberDisc(QPainter &painter, const Annotation &mark, const QPointF &centre, int number) {
  const double diameter = mark.stepDiameter();
  const QRectF disc(centre - QPointF(diameter / 2, diameter / 2), QSizeF(diameter, diameter));
  painter.setPen(QPen(contrastingOutline(mark.color), 2));
  painter.setBrush(mark.color);
  painter.drawEllipse(disc);
  QFont font = painter.font();
  // The number takes 55 percent of the disc, so a diameter of 40 gives 22 pixel digits.
  font.setPixelSize(static_cast<int>(std::lround(diameter * 0.55)));
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(contrastingOutline(mark.color));
  painter.drawText(disc, Qt::AlignCenter, QString::number(number));
}

namespace {

double outlineWidth(const Annotation &mark) {
  // Text of 28 pixels gets an outline of 4, and anything up to 14 pixels gets the minimum of 2.
  return std::max(2.0, mark.textPixelSize() / 7);
}

} // namespace

void paintText(QPainter &painter, const Annotation &mark, const QPointF &topLeft, const QRectF &visible) {
  // An outline in the opposite tone keeps the words readable on any background.
  QPen outline(contrastingOutline(mark.color), outlineWidth(mark));
  outline.setJoinStyle(Qt::RoundJoin);
  TextLayout::of(mark.text, mark.textPixelSize())->paint(painter, topLeft, mark.color, outline, visible);
}

QRectF textBounds(const Annotation &mark, const QPointF &topLeft) {
  const QRectF glyphs = TextLayout::of(mark.text, mark.textPixelSize())->bounds().translated(topLeft);
  // Half the outline lies outside the glyphs, so only half is added. Width 3 with 28 pixel text
  // pads by 6 + 3 + 2 = 11.
  const double pad = 6 + mark.width + outlineWidth(mark) / 2;
  return glyphs.adjusted(-pad, -pad, pad, pad);
}

void paintArrow(QPainter &painter, const Annotation &arrow, bool bothEnds) {
  const QLineF shaft(arrow.points.front(), arrow.points.back());
  // Below one pixel the shaft has no usable direction, and dividing by its length could fail.
  if (shaft.length() < 1) {
    return;
  }
  const double headLength = 4 * arrow.width + 8;
  const double headHalfWidth = 2 * arrow.width + 4;
  const QPointF direction = (shaft.p2() - shaft.p1()) / shaft.length();
  const QPointF normal(-direction.y(), direction.x());
  // A short arrow shortens its head to fit. With two heads each gets at most half, so a shaft of
  // 30 at width 4 has heads of 15, not 24.
  const double reach = std::min(headLength, shaft.length() / (bothEnds ? 2 : 1));
  const QPointF base = shaft.p2() - direction * reach;
  const QPointF tailBase = shaft.p1() + direction * reach;
  painter.setPen(strokePen(arrow.color, arrow.width));
  // The shaft runs a quarter of the way into the head. That leaves no gap at the base, and it
  // stops short of the tip so that its thick end does not blunt the point.
  painter.drawLine(QLineF(bothEnds ? tailBase - direction * (reach / 4) : shaft.p1(), base + direction * (reach / 4)));
  painter.setPen(Qt::NoPen);
  painter.setBrush(arrow.color);
  painter.drawPolygon(QPolygonF{shaft.p2(), base + normal * headHalfWidth, base - normal * headHalfWidth});
  if (bothEnds) {
    painter.drawPolygon(QPolygonF{shaft.p1(), tailBase + normal * headHalfWidth, tailBase - normal * headHalfWidth});
  }
}

double distanceToSegment(const QPointF &p, const QPointF &a, const QPointF &b) {
  const QPointF ab = b - a;
  const double lengthSquared = QPointF::dotProduct(ab, ab);
  // Clamping keeps the nearest point between the ends: from (13, 4) to the segment (0, 0)-(10, 0),
  // t is 1.3, cut to 1, and the distance is 5. A segment of no length counts as the point a.
  const double t = lengthSquared > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / lengthSquared, 0.0, 1.0) : 0.0;
  return QLineF(p, a + t * ab).length();
}

QPen strokePen(const QColor &color, double width) {
  QPen pen(color, width);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  return pen;
}

QPointF constrainedEnd(MarkKind::Constraint constraint, const QPointF &start, const QPointF &pointer, bool shift) {
  if (!shift) {
    return pointer;
  }
  const QPointF d = pointer - start;
  if (constraint == MarkKind::Constraint::angle) {
    const double length = std::hypot(d.x(), d.y());
    if (length == 0) {
      return pointer;
    }
    const double step = std::numbers::pi / 4;
    // Rounds to the nearest multiple of 45 degrees: a drag of (10, 7) is at 35 degrees and ends at
    // (10, 10), while (10, 3) snaps to the horizontal.
    const double angle = std::round(std::atan2(d.y(), d.x()) / step) * step;
    // Along a diagonal both legs keep the longer of the two, so the end lands on whole pixels.
    const double cosine = std::cos(angle), sine = std::sin(angle);
    if (std::abs(std::abs(cosine) - std::abs(sine)) < 1e-9) {
      const double leg = std::max(std::abs(d.x()), std::abs(d.y()));
      return start + QPointF(std::copysign(leg, cosine), std::copysign(leg, sine));
    }
    // Only the axes are left here, and rounding removes the tiny remainder of cos and sin so the
    // end lies exactly on the axis.
    return start + QPointF(std::round(cosine) * length, std::round(sine) * length);
  }
  const double side = std::max(std::abs(d.x()), std::abs(d.y()));
  // An axis without movement grows right or down, so (0, -8) becomes (8, -8).
  return start + QPointF(std::copysign(side, d.x() == 0 ? 1.0 : d.x()), std::copysign(side, d.y() == 0 ? 1.0 : d.y()));
}

} // namespace MarkShapes

QRectF SegmentMark::paintedBounds(const Annotation &mark) const {
  const double pad = reach(mark);
  // The head may lie left of or above the tail, and without normalized() the padding would shrink
  // such a rectangle.
  return QRectF(mark.points.front(), mark.points.back()).normalized().adjusted(-pad, -pad, pad, pad);
}

bool SegmentMark::contains(const Annotation &mark, const QPointF &point, double slop) const {
  return MarkShapes::distanceToSegment(point, mark.points.front(), mark.points.back()) <= mark.width / 2 + slop;
}

std::vector<QPointF> SegmentMark::handles(const Annotation &mark) const {
  return {mark.points.front(), mark.points.back()};
}

Annotation SegmentMark::withHandleAt(const Annotation &mark, int handle, const QPointF &to, bool shift) const {
  Annotation resized = mark;
  const QPointF fixed = mark.points[handle == 0 ? 1 : 0];
  // Asks the virtual constraint(), so a lens is held to a square offset where other segments turn
  // in 45 degree steps.
  resized.points[handle == 0 ? 0 : 1] = MarkShapes::constrainedEnd(constraint(), fixed, to, shift);
  return resized;
}

bool BoxMark::contains(const Annotation &mark, const QPointF &point, double slop) const {
  const double reach = mark.width / 2 + slop;
  const QRectF r = mark.spannedRect();
  const QRectF outer = r.adjusted(-reach, -reach, reach, reach);
  const QRectF inner = r.adjusted(reach, reach, -reach, -reach);
  // An outline is hit in a band around the edge. In a box 8 wide with a reach of 5 the inner
  // rectangle has width -2, and contains() would still accept points in it, so isValid() drops the
  // hole and the whole box is hit.
  return outer.contains(point) && (solid() || !(inner.isValid() && inner.contains(point)));
}

std::vector<QPointF> BoxMark::handles(const Annotation &mark) const {
  const QPointF a = mark.points.front(), b = mark.points.back();
  // The corners run round the box, so withHandleAt finds the opposite one two places on.
  return {a, QPointF(b.x(), a.y()), b, QPointF(a.x(), b.y())};
}

Annotation BoxMark::withHandleAt(const Annotation &mark, int handle, const QPointF &to, bool shift) const {
  // The corner opposite the handle stays.
  Annotation resized = mark;
  const std::vector<QPointF> corners = handles(mark);
  const QPointF opposite = corners[static_cast<size_t>((handle + 2) % 4)];
  // The dragged corner becomes the last point and therefore handle 2, whichever it was before. A
  // drag in steps must start from the original mark each time or go on with handle 2.
  resized.points = {opposite, MarkShapes::constrainedEnd(Constraint::square, opposite, to, shift)};
  return resized;
}

bool StrokeMark::contains(const Annotation &mark, const QPointF &point, double slop) const {
  const double reach = mark.width / 2 + slop;
  if (mark.points.size() == 1) {
    return QLineF(point, mark.points.front()).length() <= reach;
  }
  for (size_t i = 1; i < mark.points.size(); ++i) {
    if (MarkShapes::distanceToSegment(point, mark.points[i - 1], mark.points[i]) <= reach) {
      return true;
    }
  }
  return false;
}

QPainterPath StrokeMark::path(const Annotation &mark) {
  QPainterPath path(mark.points.front());
  for (size_t i = 1; i < mark.points.size(); ++i) {
    path.lineTo(mark.points[i]);
  }
  if (mark.points.size() == 1) {
    // A path with a single point strokes nothing; this tiny segment lets round caps paint a dot.
    path.lineTo(mark.points.front() + QPointF(0.01, 0));
  }
  return path;
}

QRectF LensMark::spot(const Annotation &mark) {
  // Half the lens radius is what makes the enlargement twofold: width 4 gives a spot 80 across and
  // a lens 160 across.
  const double r = radius(mark) / 2;
  return {mark.points.front() - QPointF(r, r), QSizeF(2 * r, 2 * r)};
}

QRectF LensMark::lens(const Annotation &mark) {
  const double r = radius(mark);
  return {mark.points.back() - QPointF(r, r), QSizeF(2 * r, 2 * r)};
}

QPainterPath LensMark::outline(const QRectF &box) const {
  QPainterPath path;
  if (round()) {
    path.addEllipse(box);
  } else {
    path.addRect(box);
  }
  return path;
}

void LensMark::paint(QPainter &painter, const Annotation &mark, const MarkPaintContext &context) const {
  const QRectF from = spot(mark);
  const QRectF to = lens(mark);
  const QLineF between(from.center(), to.center());
  painter.setPen(MarkShapes::strokePen(mark.color, 2));
  painter.setBrush(Qt::NoBrush);
  // One and a half radii is the spot's radius plus the lens's, so the line is drawn only when
  // there is a gap between round ones.
  if (between.length() > radius(mark) * 1.5) {
    const QPointF direction = (between.p2() - between.p1()) / between.length();
    painter.drawLine(between.p1() + direction * (from.width() / 2), between.p2() - direction * (to.width() / 2));
  }
  painter.drawPath(outline(from));
  const QRect source = from.toAlignedRect();
  QBrush enlarged(Qt::white);
  if (context.source != nullptr && !context.source->isNull()) {
    enlarged = QBrush(context.source->copy(source));
    QTransform placed;
    placed.translate(to.left(), to.top());
    placed.scale(to.width() / from.width(), to.height() / from.height());
    // The copy starts on a whole pixel, so it is shifted by the lost fraction before scaling, as
    // the last call applies first. A spot at 10.4 copies from 10 and moves by -0.4; without this
    // the enlarged picture would sit off centre.
    placed.translate(source.left() - from.left(), source.top() - from.top());
    enlarged.setTransform(placed);
  }
  painter.setPen(MarkShapes::strokePen(mark.color, 3));
  painter.setBrush(enlarged);
  painter.drawPath(outline(to));
}

QRectF LensMark::paintedBounds(const Annotation &mark) const {
  return spot(mark).united(lens(mark)).adjusted(-3, -3, 3, 3);
}

bool LensMark::contains(const Annotation &mark, const QPointF &point, double slop) const {
  const QRectF grown = lens(mark).adjusted(-slop, -slop, slop, slop);
  if (outline(grown).contains(point)) {
    return true;
  }
  const QRectF from = spot(mark);
  const QPointF offset = point - from.center();
  // For a square spot the larger offset equals half the side all along its edge, so one comparison
  // below serves both shapes. The spot is picked on its rim, the lens anywhere inside.
  const double distance =
      round() ? std::hypot(offset.x(), offset.y()) : std::max(std::abs(offset.x()), std::abs(offset.y()));
  return std::abs(distance - from.width() / 2) <= 2 + slop ||
         MarkShapes::distanceToSegment(point, from.center(), lens(mark).center()) <= 1 + slop;
}
