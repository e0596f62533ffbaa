// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotate/marks/MarkShapes.h"

#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

namespace {

// Draws the outline of an ellipse inside the box its points span, with handles and resizing taken
// from BoxMark. Picking is its own, because BoxMark tests the edge of the rectangle and not the
// curve.
class EllipseMark : public BoxMark {
public:
  QString name() const override { return QStringLiteral("ellipse"); }
  QChar key() const override { return QLatin1Char('E'); }
  QString title() const override { return QCoreApplication::translate("AnnotationEditorWindow", "Ellipse"); }
  void drawIcon(QPainter &p, const QColor & /*ink*/) const override { p.drawEllipse(QRectF(3.5, 5, 13, 10)); }

  void paint(QPainter &painter, const Annotation &ellipse, const MarkPaintContext & /*context*/) const override {
    painter.setPen(MarkShapes::strokePen(ellipse.color, ellipse.width));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(ellipse.spannedRect());
  }

  bool contains(const Annotation &ellipse, const QPointF &point, double slop) const override {
    QPainterPath path;
    path.addEllipse(ellipse.spannedRect());
    // Stroking the curve gives a ring to test against, so a click in the middle misses. Width 4
    // and slop 3 make the ring 10 wide, 5 to each side of the curve.
    QPainterPathStroker stroker;
    stroker.setWidth(ellipse.width + 2 * slop);
    return stroker.createStroke(path).contains(point);
  }
};

} // namespace

const MarkKind &Marks::ellipse() {
  static const EllipseMark kind;
  return kind;
}
