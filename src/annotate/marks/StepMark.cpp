// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotate/marks/MarkShapes.h"

#include <QPainter>
#include <cmath>

namespace {

// Draws a numbered disc at a single clicked point. The number comes from the paint context, not
// from the mark. Both paint() and paintedBounds() read points.front(), so a step must hold at
// least one point before either is called.
class StepMark : public MarkKind {
public:
  QString name() const override { return QStringLiteral("step"); }
  QChar key() const override { return QLatin1Char('N'); }
  QString title() const override { return QCoreApplication::translate("AnnotationEditorWindow", "Numbered Step"); }
  Placement placement() const override { return Placement::click; }
  bool numbered() const override { return true; }

  void drawIcon(QPainter &p, const QColor & /*ink*/) const override {
    p.drawEllipse(QRectF(3, 3, 14, 14));
    QFont font = p.font();
    font.setPixelSize(10);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRectF(3, 3, 14, 14), Qt::AlignCenter, QStringLiteral("1"));
  }

  void paint(QPainter &painter, const Annotation &step, const MarkPaintContext &context) const override {
    MarkShapes::paintNumberDisc(painter, step, step.points.front(), context.number);
  }

  QRectF paintedBounds(const Annotation &step) const override {
    // The radius plus a margin of 2 on each side: a diameter of 20 gives r = 12 and a 24 by 24
    // square centred on the point.
    const double r = step.stepDiameter() / 2 + 2;
    return QRectF(step.points.front() - QPointF(r, r), QSizeF(2 * r, 2 * r));
  }
};

} // namespace

const MarkKind &Marks::step() {
  static const StepMark kind;
  return kind;
}
