// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotate/marks/MarkShapes.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Everything but the spotlights' boxes dimmed; the lowest spotlight dims for them all.
class SpotlightMark : public BoxMark {
public:
  QString name() const override { return QStringLiteral("spotlight"); }
  QChar key() const override { return QLatin1Char('S'); }
  QString title() const override { return QCoreApplication::translate("AnnotationEditorWindow", "Spotlight"); }
  QColor defaultColor() const override { return Qt::black; }

  void drawIcon(QPainter &p, const QColor &ink) const override {
    QColor dim = ink;
    dim.setAlphaF(0.45);
    QPainterPath around;
    around.addRect(QRectF(2, 3, 16, 14));
    // Under the path's default odd-even rule the ellipse becomes a hole in the rectangle, so only
    // its surroundings are tinted.
    around.addEllipse(QRectF(6, 6, 8, 8));
    p.fillPath(around, dim);
    p.drawEllipse(QRectF(6, 6, 8, 8));
  }

  void paint(QPainter &painter, const Annotation &mark, const MarkPaintContext &context) const override {
    QPainterPath lit;
    // Winding fill keeps the overlap of two spotlights lit; the odd-even rule would dim it again.
    lit.setFillRule(Qt::WindingFill);
    if (context.marks != nullptr) {
      for (const Annotation &other : *context.marks) {
        if (other.kind != this) {
          continue;
        }
        // lit is empty only until a first box is added, so this asks whether another spotlight
        // comes earlier in the list. With ids 3 and 5 in that order, painting 5 meets 3 and
        // returns, while painting 3 collects both boxes and dims around them.
        if (other.id != mark.id && lit.isEmpty()) {
          return; // a lower one dims for this one
        }
        lit.addRect(other.spannedRect());
      }
    }
    if (context.marks == nullptr) {
      lit.addRect(mark.spannedRect());
    }
    QPainterPath dimmed;
    QRectF everything = context.visible;
    if (context.source != nullptr && !context.source->isNull()) {
      // Keeps the shade from spilling past the edge of the picture when the visible area is
      // larger.
      everything = everything.intersected(QRectF(context.source->rect()));
    }
    dimmed.addRect(everything);
    QColor shade = mark.color;
    // Replaces the colour's own alpha; 150 of 255 lets about 41 percent of the picture through.
    shade.setAlpha(150);
    painter.fillPath(dimmed.subtracted(lit.simplified()), shade);
  }

  // It darkens the whole picture.
  QRectF paintedBounds(const Annotation & /*mark*/) const override { return {-1e6, -1e6, 2e6, 2e6}; }
  // Kept apart from paintedBounds(), whose huge area says nothing about the box the user spanned.
  QRectF frame(const Annotation &mark) const override { return mark.spannedRect(); }
};

} // namespace

const MarkKind &Marks::spotlight() {
  static const SpotlightMark kind;
  return kind;
}
