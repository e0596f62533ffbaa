// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotate/Blur.h"
#include "annotate/marks/MarkShapes.h"

#include <QPainter>
#include <QRadialGradient>

namespace {

class BlurMark : public BoxMark {
public:
  QString name() const override { return QStringLiteral("blur"); }
  QChar key() const override { return QLatin1Char('U'); }
  QString title() const override { return QCoreApplication::translate("AnnotationEditorWindow", "Blur"); }
  bool hides() const override { return true; }
  bool hidesAsAWhole() const override { return true; }

  void drawIcon(QPainter &p, const QColor &ink) const override {
    // A drop whose edge fades out.
    QRadialGradient soft(QPointF(10, 10), 8);
    QColor faded = ink;
    faded.setAlphaF(0);
    soft.setColorAt(0, ink);
    soft.setColorAt(0.45, ink);
    soft.setColorAt(1, faded);
    p.setPen(Qt::NoPen);
    p.setBrush(soft);
    p.drawEllipse(QRectF(2, 2, 16, 16));
  }

  void paint(QPainter & /*painter*/, const Annotation & /*mark*/, const MarkPaintContext & /*context*/) const override {
  }
  QRectF paintedBounds(const Annotation &mark) const override { return mark.spannedRect(); }

  // Colours from the ring around the box and soft noise, never from what it covers.
  void hide(QImage &image, const Annotation &mark, uint32_t seed, const QRect & /*limit*/,
            const std::vector<QRect> &unreadable) const override {
    Blur::apply(image, mark.spannedRect().toAlignedRect(), MarkShapes::seedOf(seed, mark), unreadable);
  }

protected:
  bool solid() const override { return true; }
};

} // namespace

const MarkKind &Marks::blur() {
  static const BlurMark kind;
  return kind;
}
