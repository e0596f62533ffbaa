// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotate/marks/MarkShapes.h"

#include <QPainter>

namespace {

// Gives a lens mark its square form: round() answers false, and the lens behaviour itself comes
// from LensMark.
class SquareMagnifierMark : public LensMark {
public:
  QString name() const override { return QStringLiteral("squareMagnifier"); }
  QChar key() const override { return QLatin1Char('G'); }
  QString title() const override { return QCoreApplication::translate("AnnotationEditorWindow", "Square Magnifier"); }

  void drawIcon(QPainter &p, const QColor & /*ink*/) const override {
    p.drawRect(QRectF(2.5, 11.5, 6, 6));
    // The squares touch at (8.5, 11.5), the small one's upper right and the large one's lower left
    // corner, and the line runs from there into the large one.
    p.drawLine(QPointF(8.5, 11.5), QPointF(10, 10));
    p.drawRect(QRectF(8.5, 2.5, 9, 9));
  }

protected:
  bool round() const override { return false; }
};

} // namespace

const MarkKind &Marks::squareMagnifier() {
  static const SquareMagnifierMark kind;
  return kind;
}
