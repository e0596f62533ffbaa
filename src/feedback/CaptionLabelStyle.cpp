// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "feedback/CaptionLabelStyle.h"

#include "feedback/FeedbackStyle.h"
#include "feedback/SymbolIcons.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

// Lays out and paints a caption as a square symbol, a gap and a title. paint() takes the symbol's
// side from the font's line height, asks fittedTitle() for the text and font that fit in the rest,
// and draws both about the rectangle's vertical centre. Both use iconSide() with the same font, so
// the room measured is the room drawn in.
double CaptionLabelStyle::iconSide(const QFont &font) {
  return std::ceil(QFontMetricsF(font).height());
}

CaptionLabelStyle::Title CaptionLabelStyle::fittedTitle(const QRectF &rect, const QString &title, const QFont &font) {
  // A rectangle 120 wide with a 17-point symbol leaves 120 - 17 - 5 = 98 for the title; one too
  // narrow for the symbol leaves 0, not a negative width.
  const double available = std::max(0.0, rect.width() - iconSide(font) - spacing);
  const auto setIn = [&](int stretch) {
    QFont narrowed = font;
    narrowed.setStretch(stretch);
    return narrowed;
  };
  const auto fits = [&](int stretch) { return QFontMetricsF(setIn(stretch)).horizontalAdvance(title) <= available; };
  // The given font is tried untouched first, so a title with enough room keeps any stretch the
  // font already has.
  if (QFontMetricsF(font).horizontalAdvance(title) <= available) {
    return {title, font};
  }
  // Also secures the search below, which relies on the narrowest setting fitting.
  if (!fits(narrowestStretch)) {
    const QFont narrowest = setIn(narrowestStretch);
    return {QFontMetricsF(narrowest).elidedText(title, Qt::ElideRight, available), narrowest};
  }
  // The widest setting that fits: `low` fits, `high` does not.
  int low = narrowestStretch;
  // The search halves the range from 62 to 100: it tries 81, then 90 if that fits or 71 if not,
  // and ends in at most six steps with low and high one apart.
  int high = QFont::Unstretched;
  while (high - low > 1) {
    const int middle = (low + high) / 2;
    (fits(middle) ? low : high) = middle;
  }
  return {title, setIn(low)};
}

double CaptionLabelStyle::paint(QPainter &painter, const QRectF &rect, const QString &symbol, const QString &title,
                                const QFont &font, const QColor &titleColor) {
  const double side = iconSide(font);
  const QRectF iconRect(rect.left(), rect.center().y() - side / 2, side, side);
  const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  painter.drawPixmap(iconRect.toAlignedRect(), symbolPixmap(symbol, int(side), FeedbackStyle::successGreen(), ratio));

  const Title shown = fittedTitle(rect, title, font);
  const QFontMetricsF metrics(shown.font);
  painter.setFont(shown.font);
  painter.setPen(titleColor);
  const double x = iconRect.right() + spacing;
  // drawText() takes the baseline, not the top: with the centre at 10, a height of 16 and an
  // ascent of 12, it is 10 - 8 + 12 = 14.
  const double baseline = rect.center().y() - metrics.height() / 2 + metrics.ascent();
  painter.drawText(QPointF(x, baseline), shown.text);
  return side + spacing + metrics.horizontalAdvance(shown.text);
}
