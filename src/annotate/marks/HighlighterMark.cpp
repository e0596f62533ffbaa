// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotate/marks/MarkShapes.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Paints a freehand stroke as a broad band multiplied into the picture below it. The points, the
// path and the hit test come from StrokeMark, and it brings its own colour and larger widths.
class HighlighterMark : public StrokeMark {
public:
  QString name() const override { return QStringLiteral("highlighter"); }
  QChar key() const override { return QLatin1Char('H'); }
  QString title() const override { return QCoreApplication::translate("AnnotationEditorWindow", "Highlighter"); }
  QColor defaultColor() const override { return {0xFF, 0xE0, 0x1A}; }
  std::array<double, 3> widths() const override { return {12, 20, 32}; }

  void drawIcon(QPainter &p, const QColor &ink) const override {
    p.setPen(QPen(QColor(255, 214, 0), 6, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(3, 13), QPointF(17, 13));
    p.setPen(MarkShapes::strokePen(ink, 1.2));
    p.drawLine(QPointF(5, 9), QPointF(15, 9));
  }

  void paint(QPainter &painter, const Annotation &stroke, const MarkPaintContext & /*context*/) const override {
    // Multiplied under the stroke: dark text stays dark and the paper takes the colour.
    QPen pen = MarkShapes::strokePen(stroke.color, stroke.width);
    // Replaces the round cap that strokePen sets, so the band ends square.
    pen.setCapStyle(Qt::FlatCap);
    // The mode is still set when paint returns, so the caller has to restore the painter before
    // drawing anything else.
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // One path multiplies once, where separate segments would darken at each overlap.
    painter.drawPath(path(stroke));
  }
};

} // namespace

const MarkKind &Marks::highlighter() {
  static const HighlighterMark kind;
  return kind;
}
