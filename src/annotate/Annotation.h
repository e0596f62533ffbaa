// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "annotate/MarkKinds.h"

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <vector>

// One mark on a picture, in the picture's own pixels. It stays an object (movable,
// restylable, removable) until the picture is flattened. Its kind says what its points
// mean (marks/ holds each kind).
struct Annotation {
  int id = 0; // unique in its document, rising in order of placement
  const MarkKind *kind = &Marks::rectangle();
  std::vector<QPointF> points;
  QColor color = Qt::red;
  double width = 4;    // stroke width in pixels; text and steps scale with it
  QString text;        // for kinds with text only
  double opacity = 1;  // 0 (not seen) to 1 (opaque)
  bool shadow = false; // a soft drop shadow below and to the right

  // How far a drop shadow falls, and how soft its edge is.
  static constexpr double shadowOffset = 4;
  static constexpr double shadowBlur = 4;

  bool operator==(const Annotation &) const = default;

  // The box its first and last points span (normalized).
  QRectF spannedRect() const;
  // Everything it paints on, stroke, outline and arrow head included.
  QRectF paintedBounds() const;
  // Whether a press at `point` picks it, `slop` pixels of tolerance.
  bool contains(const QPointF &point, double slop) const {
    return !points.empty() && kind->contains(*this, point, slop);
  }
  // Whether it hides what lies under it, and so must be flattened before anything else sees it.
  bool hides() const { return kind->hides(); }
  // The same mark moved by `delta`.
  Annotation movedBy(const QPointF &delta) const;

  // The font pixel size of a text, the disc diameter of a step.
  double textPixelSize() const { return 10 + 3 * width; }
  double stepDiameter() const { return 18 + 4 * width; }
};
