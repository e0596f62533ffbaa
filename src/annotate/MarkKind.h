// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

class QPainter;
struct Annotation;

// What a kind of mark paints with beside the mark itself.
struct MarkPaintContext {
  int number = 0;                                 // the place of a numbered mark, from 1
  const QImage *source = nullptr;                 // the picture under the marks, hidden areas applied
  const std::vector<Annotation> *marks = nullptr; // every mark of the document, bottom first
  QRectF visible{-1e7, -1e7, 2e7, 2e7};           // the part of the picture being painted
};

// One kind of mark (arrow, rectangle, text, …), described once: how the editor offers it,
// how a drag places it, how it is drawn, hit-tested and stored. The list of kinds is in
// MarkKinds.h; each kind lives in a file of its own under marks/.
class MarkKind {
public:
  // How the pointer places a mark of this kind.
  enum class Placement {
    drag,   // two points, from the press to the release
    stroke, // every point the pointer passes
    click,  // one point, at the press
    text,   // one point, and then the words typed there
  };
  // What Shift does to a drag.
  enum class Constraint {
    angle,  // 45° steps
    square, // squares and circles
  };

  MarkKind() = default;
  MarkKind(const MarkKind &) = delete;
  MarkKind &operator=(const MarkKind &) = delete;
  virtual ~MarkKind() = default;

  // The stable name in stored edits and the preferences.
  virtual QString name() const = 0;
  // The one-letter key that picks its tool.
  virtual QChar key() const = 0;
  // The tool's title, translated.
  virtual QString title() const = 0;
  // Its toolbar icon on a 20 × 20 canvas, in `ink`.
  virtual void drawIcon(QPainter &painter, const QColor &ink) const = 0;

  virtual Placement placement() const { return Placement::drag; }
  virtual Constraint constraint() const { return Constraint::square; }
  // The colour a new mark takes until the user picks one.
  virtual QColor defaultColor() const;
  // The stroke widths of the thin, medium and thick choice, in picture pixels.
  virtual std::array<double, 3> widths() const { return {2, 4, 8}; }
  // Whether its text is stored and edited.
  virtual bool hasText() const { return placement() == Placement::text; }
  // Where its words start, for kinds with text.
  virtual QPointF textOrigin(const Annotation &mark) const;
  // Whether it counts in the numbering of numbered marks.
  virtual bool numbered() const { return false; }
  // Whether a stored mark of this kind may have `count` points.
  virtual bool takesPoints(size_t count) const;

  // Draws the mark over the picture, in picture coordinates.
  virtual void paint(QPainter &painter, const Annotation &mark, const MarkPaintContext &context) const = 0;
  // Everything it paints on.
  virtual QRectF paintedBounds(const Annotation &mark) const;
  // The box the selection shows around it.
  virtual QRectF frame(const Annotation &mark) const { return paintedBounds(mark); }
  // Whether a press at `point` picks it, `slop` pixels of tolerance.
  virtual bool contains(const Annotation &mark, const QPointF &point, double slop) const;
  // The picture area it shows again elsewhere (a magnifier's spot): a change there repaints it.
  virtual QRectF sourceArea(const Annotation & /*mark*/) const { return {}; }

  // The drag handles of a selected mark, in picture coordinates.
  virtual std::vector<QPointF> handles(const Annotation &mark) const;
  // The mark with handle `handle` dragged to `to`.
  virtual Annotation withHandleAt(const Annotation &mark, int handle, const QPointF &to, bool shift) const;

  // Whether it changes the picture's own pixels (and is flattened before anything sees them).
  virtual bool hides() const { return false; }
  // Whether it is coloured from its whole box and the ring around it, so a change there
  // changes every pixel under it.
  virtual bool hidesAsAWhole() const { return false; }
  // Writes it into `image`, within `limit`; it never reads the pixels of `unreadable` (the
  // other hidden areas and what the crop takes away).
  virtual void hide(QImage & /*image*/, const Annotation & /*mark*/, uint32_t /*seed*/, const QRect & /*limit*/,
                    const std::vector<QRect> & /*unreadable*/) const {}
};
