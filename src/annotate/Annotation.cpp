// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotate/Annotation.h"

// Derives the area a mark spans or paints on, and a shifted copy of the mark, from its stored
// points.
QRectF Annotation::spannedRect() const {
  if (points.empty()) {
    return {};
  }
  return QRectF(points.front(), points.back()).normalized();
}

QRectF Annotation::paintedBounds() const {
  if (points.empty()) {
    return {};
  }
  const QRectF own = kind->paintedBounds(*this);
  if (!shadow) {
    return own;
  }
  // With both constants 4, reach is 8: the box grows by 4 left and up, 8 right and down.
  const double reach = shadowOffset + shadowBlur;
  return own.united(own.adjusted(shadowOffset - reach, shadowOffset - reach, reach, reach));
}

Annotation Annotation::movedBy(const QPointF &delta) const {
  Annotation moved = *this;
  for (QPointF &p : moved.points) {
    p += delta;
  }
  return moved;
}
