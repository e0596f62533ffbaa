// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotate/marks/MarkShapes.h"

#include <QPainter>

namespace {

// Draws a straight stroke between the first and last point. Bounds, picking, handles and the 45
// degree steps with shift come from SegmentMark unchanged, whose default reach of half the width
// plus 2 covers the round caps.
class LineMark : public SegmentMark {
public:
  QString name() const override { return QStringLiteral("line"); }
  QChar key() const override { return QLatin1Char('L'); }
  QString title() const override { return QCoreApplication::translate("AnnotationEditorWindow", "Line"); }
  void drawIcon(QPainter &p, const QColor & /*ink*/) const override { p.drawLine(QPointF(4, 16), QPointF(16, 4)); }

  void paint(QPainter &painter, const Annotation &line, const MarkPaintContext & /*context*/) const override {
    painter.setPen(MarkShapes::strokePen(line.color, line.width));
    painter.drawLine(line.points.front(), line.points.back());
  }
};

} // namespace

const MarkKind &Marks::line() {
  static const LineMark kind;
  return kind;
}
