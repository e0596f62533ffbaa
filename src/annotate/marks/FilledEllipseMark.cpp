// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotate/marks/MarkShapes.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Fills the ellipse inside the box its points span, without an outline, while BoxMark supplies the
// handles and resizing. It does its own hit test so that the inside counts but the empty corners
// of the box do not.
class FilledEllipseMark : public BoxMark {
public:
  QString name() const override { return QStringLiteral("filledEllipse"); }
  QChar key() const override { return QLatin1Char('O'); }
  QString title() const override { return QCoreApplication::translate("AnnotationEditorWindow", "Filled Ellipse"); }

  void drawIcon(QPainter &p, const QColor &ink) const override {
    p.setBrush(ink);
    p.drawEllipse(QRectF(3.5, 5, 13, 10));
  }

  void paint(QPainter &painter, const Annotation &ellipse, const MarkPaintContext & /*context*/) const override {
    painter.setPen(Qt::NoPen);
    painter.setBrush(ellipse.color);
    painter.drawEllipse(ellipse.spannedRect());
  }

  QRectF paintedBounds(const Annotation &ellipse) const override {
    // There is no pen to allow for, so one pixel is enough for the smoothed edge.
    return ellipse.spannedRect().adjusted(-1, -1, 1, 1);
  }

  bool contains(const Annotation &ellipse, const QPointF &point, double slop) const override {
    QPainterPath path;
    // Slop grows the ellipse itself, so clicks just outside the curve still pick it.
    path.addEllipse(ellipse.spannedRect().adjusted(-slop, -slop, slop, slop));
    return path.contains(point);
  }
};

} // namespace

const MarkKind &Marks::filledEllipse() {
  static const FilledEllipseMark kind;
  return kind;
}
