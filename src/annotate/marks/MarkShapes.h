// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "annotate/Annotation.h"
#include "annotate/MarkKind.h"

#include <QCoreApplication>
#include <QPen>

// What several kinds of mark share: the shapes they are placed as and how those are hit.
namespace MarkShapes {

// The colour that keeps a text or a number readable around `color`.
QColor contrastingOutline(const QColor &color);
// A disc of the mark's colour around `centre` showing `number`.
void paintNumberDisc(QPainter &painter, const Annotation &mark, const QPointF &centre, int number);

// The words of a text mark at `topLeft`, outlined in the opposite tone, and what they cover
// with the room around them.
void paintText(QPainter &painter, const Annotation &mark, const QPointF &topLeft, const QRectF &visible);
QRectF textBounds(const Annotation &mark, const QPointF &topLeft);

// An arrow from points[0] to points[1], with a head at the tail too when `bothEnds`.
void paintArrow(QPainter &painter, const Annotation &arrow, bool bothEnds);
// How far an arrow head reaches out from the shaft: about four widths.
inline double arrowReach(const Annotation &arrow) {
  return (5 * arrow.width + 6) / 2 + 2;
}

// A seed of a hiding mark's own, so moving one box does not change the noise of another.
inline uint32_t seedOf(uint32_t seed, const Annotation &mark) {
  return seed ^ (static_cast<uint32_t>(mark.id) * 2654435761U);
}

double distanceToSegment(const QPointF &p, const QPointF &a, const QPointF &b);
QPen strokePen(const QColor &color, double width);
// Where a drag from `start` to `pointer` ends: with `shift`, 45° steps or a square.
QPointF constrainedEnd(MarkKind::Constraint constraint, const QPointF &start, const QPointF &pointer, bool shift);

} // namespace MarkShapes

// A mark between a tail (points[0]) and a head (points[1]), with a handle at each end.
class SegmentMark : public MarkKind {
public:
  Constraint constraint() const override { return Constraint::angle; }
  QRectF paintedBounds(const Annotation &mark) const override;
  bool contains(const Annotation &mark, const QPointF &point, double slop) const override;
  std::vector<QPointF> handles(const Annotation &mark) const override;
  Annotation withHandleAt(const Annotation &mark, int handle, const QPointF &to, bool shift) const override;

protected:
  // How far it paints beyond its points.
  virtual double reach(const Annotation &mark) const { return mark.width / 2 + 2; }
};

// A mark in the box its two opposite corners span, with a handle at each corner.
class BoxMark : public MarkKind {
public:
  bool contains(const Annotation &mark, const QPointF &point, double slop) const override;
  std::vector<QPointF> handles(const Annotation &mark) const override;
  Annotation withHandleAt(const Annotation &mark, int handle, const QPointF &to, bool shift) const override;

protected:
  // Whether it is picked anywhere inside, or only on its outline.
  virtual bool solid() const { return false; }
};

// A freehand stroke through every point the pointer passed.
class StrokeMark : public MarkKind {
public:
  Placement placement() const override { return Placement::stroke; }
  bool contains(const Annotation &mark, const QPointF &point, double slop) const override;

protected:
  static QPainterPath path(const Annotation &mark);
};

// An enlargement, twice the size, of the spot around points[0], shown in a lens around
// points[1] with a line between them.
class LensMark : public SegmentMark {
public:
  Constraint constraint() const override { return Constraint::square; }
  void paint(QPainter &painter, const Annotation &mark, const MarkPaintContext &context) const override;
  QRectF paintedBounds(const Annotation &mark) const override;
  bool contains(const Annotation &mark, const QPointF &point, double slop) const override;
  QRectF sourceArea(const Annotation &mark) const override { return spot(mark); }

protected:
  virtual bool round() const = 0;
  static double radius(const Annotation &mark) { return 20 + 15 * mark.width; }
  static QRectF spot(const Annotation &mark);
  static QRectF lens(const Annotation &mark);
  QPainterPath outline(const QRectF &box) const;
};
