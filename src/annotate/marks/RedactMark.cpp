// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotate/marks/MarkShapes.h"

#include <QPainter>
#include <algorithm>

namespace {

// Blots out the box a mark spans by writing one colour straight into the image's rows. As with
// other hiding marks, hide() does the work and paint() stays empty.
class RedactMark : public BoxMark {
public:
  QString name() const override { return QStringLiteral("redact"); }
  QChar key() const override { return QLatin1Char('X'); }
  QString title() const override { return QCoreApplication::translate("AnnotationEditorWindow", "Redact"); }
  QColor defaultColor() const override { return Qt::black; }
  bool hides() const override { return true; }

  void drawIcon(QPainter &p, const QColor &ink) const override {
    p.setBrush(ink);
    p.drawRect(QRectF(3, 6, 14, 8));
  }

  void paint(QPainter & /*painter*/, const Annotation & /*mark*/, const MarkPaintContext & /*context*/) const override {
  }
  QRectF paintedBounds(const Annotation &mark) const override { return mark.spannedRect(); }

  // Opaque colour over the pixels: nothing of them is left.
  void hide(QImage &image, const Annotation &mark, uint32_t /*seed*/, const QRect &limit,
            const std::vector<QRect> & /*unreadable*/) const override {
    QColor opaque = mark.color;
    opaque.setAlpha(255);
    // The clip to the image keeps the row pointers below inside its memory. A box wholly outside
    // leaves an empty rectangle, whose bottom is less than its top, so the loop does not run.
    const QRect area = mark.spannedRect().toAlignedRect().intersected(limit).intersected(image.rect());
    const QRgb value = opaque.rgba();
    for (int y = area.top(); y <= area.bottom(); ++y) {
      // The cast takes each pixel as 32 bits, so the image must be in such a format.
      auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
      // QRect::right() is inclusive, hence the + 1: left 10 and width 5 give right 14, and pixels
      // 10 to 14 are filled.
      std::fill(row + area.left(), row + area.right() + 1, value);
    }
  }

protected:
  bool solid() const override { return true; }
};

} // namespace

const MarkKind &Marks::redact() {
  static const RedactMark kind;
  return kind;
}
