// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotate/marks/MarkShapes.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {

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

  void paint(QPainter &painter, const Annotation &text, const MarkPaintContext & /*context*/) const override {
    QFont font = painter.font();
    font.setPixelSize(static_cast<int>(std::lround(text.textPixelSize())));
    font.setBold(true);
    const QFontMetricsF metrics(font);
    QPainterPath path;
    double baseline = text.points.front().y() + metrics.ascent();
    for (const QString &line : text.text.split(QLatin1Char('\n'))) {
      path.addText(QPointF(text.points.front().x(), baseline), font, line);
      baseline += metrics.lineSpacing();
    }
    // An outline in the opposite tone keeps the words readable on any background.
    QPen outline(MarkShapes::contrastingOutline(text.color), std::max(2.0, text.textPixelSize() / 7));
    outline.setJoinStyle(Qt::RoundJoin);
    painter.setPen(outline);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.setPen(Qt::NoPen);
    painter.setBrush(text.color);
    painter.drawPath(path);
  }

  QRectF paintedBounds(const Annotation &text) const override {
    QFont font;
    font.setPixelSize(static_cast<int>(std::lround(text.textPixelSize())));
    const QFontMetricsF metrics(font);
    const QRectF box = metrics.boundingRect(QRectF(text.points.front(), QSizeF(1e6, 1e6)), Qt::AlignLeft | Qt::AlignTop,
                                            text.text.isEmpty() ? QStringLiteral(" ") : text.text);
    const double pad = 6 + text.width;
    return box.adjusted(-pad, -pad, pad, pad);
  }
};

} // namespace

const MarkKind &Marks::text() {
  static const TextMark kind;
  return kind;
}
