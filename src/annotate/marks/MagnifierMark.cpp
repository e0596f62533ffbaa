// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotate/marks/MarkShapes.h"

#include <QPainter>

namespace {

// Chooses the round form of the lens mark; LensMark does the painting, bounds and picking.
class MagnifierMark : public LensMark {
public:
  QString name() const override { return QStringLiteral("magnifier"); }
  QChar key() const override { return QLatin1Char('M'); }
  QString title() const override { return QCoreApplication::translate("AnnotationEditorWindow", "Magnifier"); }

  void drawIcon(QPainter &p, const QColor & /*ink*/) const override {
    p.drawEllipse(QRectF(2.5, 11.5, 6, 6));
    p.drawLine(QPointF(7.5, 12.5), QPointF(10, 10));
    p.drawEllipse(QRectF(8.5, 2.5, 9, 9));
  }

protected:
  // This one answer switches both the drawn outline to an ellipse and the spot's hit test to true
  // distance from its centre.
  bool round() const override { return true; }
};

} // namespace

const MarkKind &Marks::magnifier() {
  static const MagnifierMark kind;
  return kind;
}
