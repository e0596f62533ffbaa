// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotate/Pixelation.h"
#include "annotate/marks/MarkShapes.h"

#include <QPainter>

namespace {

// Hides the box a mark spans under pixel blocks. The covering happens in hide(), which changes the
// image itself, while paint() draws nothing. The one instance is handed out by reference from
// Marks::pixelate(), so the class keeps no state of its own and takes everything from the mark
// passed in.
class PixelateMark : public BoxMark {
public:
  QString name() const override { return QStringLiteral("pixelate"); }
  QChar key() const override { return QLatin1Char('B'); }
  QString title() const override { return QCoreApplication::translate("AnnotationEditorWindow", "Pixelate"); }
  bool hides() const override { return true; }
  bool hidesAsAWhole() const override { return true; }

  void drawIcon(QPainter &p, const QColor &ink) const override {
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 3; ++x) {
        QColor cell = ink;
        // The cells alternate like a chessboard: (0, 0) has an even sum and is nearly opaque, (1,
        // 0) an odd one and is faint.
        cell.setAlphaF((x + y) % 2 ? 0.35 : 0.9);
        p.fillRect(QRectF(3.5 + x * 4.5, 3.5 + y * 4.5, 4.2, 4.2), cell);
      }
    }
  }

  void paint(QPainter & /*painter*/, const Annotation & /*mark*/, const MarkPaintContext & /*context*/) const override {
  }
  QRectF paintedBounds(const Annotation &mark) const override { return mark.spannedRect(); }

  // Noisy blocks; the noise of each mark is its own, so moving one changes no other.
  void hide(QImage &image, const Annotation &mark, uint32_t seed, const QRect & /*limit*/,
            const std::vector<QRect> &unreadable) const override {
    // toAlignedRect() rounds outward, so a box from 2.3 to 7.6 covers pixels 2 to 7.
    Pixelation::apply(image, mark.spannedRect().toAlignedRect(), MarkShapes::seedOf(seed, mark), unreadable);
  }

protected:
  bool solid() const override { return true; }
};

} // namespace

const MarkKind &Marks::pixelate() {
  static const PixelateMark kind;
  return kind;
}
