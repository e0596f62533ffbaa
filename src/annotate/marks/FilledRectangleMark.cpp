// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotate/marks/MarkShapes.h"

#include <QPainter>

namespace {

// Fills the box its points span with the mark's colour and draws no outline. Handles, resizing and
// the hit test come from BoxMark, which asks solid() how to treat the inside.
class FilledRectangleMark : public BoxMark {
public:
  QString name() const override { return QStringLiteral("filledRectangle"); }
  QChar key() const override { return QLatin1Char('F'); }
  QString title() const override { return QCoreApplication::translate("AnnotationEditorWindow", "Filled Rectangle"); }

  void drawIcon(QPainter &p, const QColor &ink) const override {
    p.setBrush(ink);
    p.drawRoundedRect(QRectF(3.5, 5.5, 13, 9), 1, 1);
  }

  void paint(QPainter &painter, const Annotation &box, const MarkPaintContext & /*context*/) const override {
    painter.fillRect(box.spannedRect(), box.color);
  }

  QRectF paintedBounds(const Annotation &box) const override { return box.spannedRect().adjusted(-1, -1, 1, 1); }

protected:
  // Without this BoxMark::contains would cut out the middle, and a click on the filled area would
  // miss the mark.
  bool solid() const override { return true; }
};

} // namespace

const MarkKind &Marks::filledRectangle() {
  static const FilledRectangleMark kind;
  return kind;
}
