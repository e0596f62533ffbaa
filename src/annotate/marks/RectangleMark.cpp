// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotate/marks/MarkShapes.h"

#include <QPainter>

namespace {

// Strokes the outline of the box a mark spans, in the mark's own colour and width, and takes
// whatever it does not override from BoxMark.
class RectangleMark : public BoxMark {
public:
  QString name() const override { return QStringLiteral("rectangle"); }
  QChar key() const override { return QLatin1Char('R'); }
  QString title() const override { return QCoreApplication::translate("AnnotationEditorWindow", "Rectangle"); }
  void drawIcon(QPainter &p, const QColor & /*ink*/) const override { p.drawRect(QRectF(3.5, 5.5, 13, 9)); }

  void paint(QPainter &painter, const Annotation &box, const MarkPaintContext & /*context*/) const override {
    painter.setPen(MarkShapes::strokePen(box.color, box.width));
    // A brush left on the painter by earlier drawing would otherwise fill the box and cover the
    // picture inside it.
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box.spannedRect());
  }
};

} // namespace

const MarkKind &Marks::rectangle() {
  static const RectangleMark kind;
  return kind;
}
