// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotate/marks/MarkShapes.h"

#include <QPainter>

namespace {

// Places words at a point and leaves their drawing and measuring to MarkShapes. Painting and
// bounds both start from points.front(), so the mark needs at least one point.
class TextMark : public MarkKind {
public:
  QString name() const override { return QStringLiteral("text"); }
  QChar key() const override { return QLatin1Char('T'); }
  QString title() const override { return QCoreApplication::translate("AnnotationEditorWindow", "Text"); }
  Placement placement() const override { return Placement::text; }

  void drawIcon(QPainter &p, const QColor & /*ink*/) const override {
    QFont font = p.font();
    font.setPixelSize(15);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRectF(0, 0, 20, 20), Qt::AlignCenter, QStringLiteral("T"));
  }

  void paint(QPainter &painter, const Annotation &text, const MarkPaintContext &context) const override {
    // The visible area is handed on, so the text drawing can tell which part is in view.
    MarkShapes::paintText(painter, text, text.points.front(), context.visible);
  }

  QRectF paintedBounds(const Annotation &text) const override {
    // Must use the same anchor as paint(), or the reported bounds would drift away from the drawn
    // words.
    return MarkShapes::textBounds(text, text.points.front());
  }
};

} // namespace

const MarkKind &Marks::text() {
  static const TextMark kind;
  return kind;
}
