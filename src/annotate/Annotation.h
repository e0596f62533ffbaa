// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <vector>

// What one mark on a picture is.
enum class AnnotationKind { arrow, line, rectangle, ellipse, pen, highlighter, text, step, redact, pixelate, blur };

// One mark on a picture, in the picture's own pixels. It stays an object (movable,
// restylable, removable) until the picture is flattened.
//  - arrow, line: points[0] is the tail, points[1] the head;
//  - rectangle, ellipse, redact, pixelate, blur: two opposite corners;
//  - pen, highlighter: the stroke's points in order;
//  - text: points[0] is the top-left of the first line;
//  - step: points[0] is the centre of its disc.
struct Annotation {
  int id = 0; // unique in its document, rising in order of placement
  AnnotationKind kind = AnnotationKind::rectangle;
  std::vector<QPointF> points;
  QColor color = Qt::red;
  double width = 4; // stroke width in pixels; text and steps scale with it
  QString text;     // text only

  bool operator==(const Annotation &) const = default;

  // The box its two defining points span (normalized).
  QRectF spannedRect() const;
  // Everything it paints on, stroke, outline and arrow head included.
  QRectF paintedBounds() const;
  // Whether a press at `point` picks it, `slop` pixels of tolerance.
  bool contains(const QPointF &point, double slop) const;
  // Whether it hides what lies under it, and so must be flattened before anything else sees it.
  bool hides() const {
    return kind == AnnotationKind::redact || kind == AnnotationKind::pixelate || kind == AnnotationKind::blur;
  }
  // The same mark moved by `delta`.
  Annotation movedBy(const QPointF &delta) const;

  // The font pixel size of a text, the disc diameter of a step.
  double textPixelSize() const { return 10 + 3 * width; }
  double stepDiameter() const { return 18 + 4 * width; }
};

// The stable name of a kind in stored edits, and back.
QString kindName(AnnotationKind kind);
bool kindFromName(const QString &name, AnnotationKind &kind);
