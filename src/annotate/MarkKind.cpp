// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotate/MarkKind.h"

#include "annotate/Annotation.h"

#include <algorithm>

// Supplies the behaviour a kind of mark inherits unless it overrides it. The point count that
// takesPoints accepts follows placement(), and contains tests against paintedBounds, so a kind
// that overrides either of those changes the dependent answer too. textOrigin and paintedBounds
// need a mark with at least one point.
QColor MarkKind::defaultColor() const {
  return {0xE5, 0x2B, 0x2B};
}

bool MarkKind::takesPoints(size_t count) const {
  switch (placement()) {
  case Placement::drag:
    return count == 2;
  case Placement::click:
  case Placement::text:
    return count == 1;
  case Placement::stroke:
    return count >= 1;
  }
  return false;
}

QPointF MarkKind::textOrigin(const Annotation &mark) const {
  return mark.points.front();
}

QRectF MarkKind::paintedBounds(const Annotation &mark) const {
  double left = mark.points.front().x(), right = left, top = mark.points.front().y(), bottom = top;
  for (const QPointF &p : mark.points) {
    left = std::min(left, p.x());
    right = std::max(right, p.x());
    top = std::min(top, p.y());
    bottom = std::max(bottom, p.y());
  }
  // Half the stroke lies on each side of the points, and 2 pixels more give room: a width of 8
  // pads by 6.
  const double pad = mark.width / 2 + 2;
  return QRectF(QPointF(left, top), QPointF(right, bottom)).adjusted(-pad, -pad, pad, pad);
}

bool MarkKind::contains(const Annotation &mark, const QPointF &point, double slop) const {
  return paintedBounds(mark).adjusted(-slop, -slop, slop, slop).contains(point);
}

std::vector<QPointF> MarkKind::handles(const Annotation & /*mark*/) const {
  return {};
}

Annotation MarkKind::withHandleAt(const Annotation &mark, int /*handle*/, const QPointF & /*to*/,
                                  bool /*shift*/) const {
  return mark;
}
