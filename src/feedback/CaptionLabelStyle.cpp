// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "feedback/CaptionLabelStyle.h"

#include "feedback/FeedbackStyle.h"
#include "feedback/SymbolIcons.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

// Measures and paints a caption made of an icon and a title. The icon's side is the font's line
// height rounded up, and both paint() and fittedTitle() use it, so the title is shortened to
// exactly the room left beside the icon.
double CaptionLabelStyle::iconSide(const QFont &font) {
  return std::ceil(QFontMetricsF(font).height());
}

QString CaptionLabelStyle::fittedTitle(const QRectF &rect, const QString &title, const QFont &font) {
  // In a rectangle 100 wide with a 16-point icon, 100 - 16 - 5 leaves 79 for the title. A
  // rectangle narrower than icon and gap gives 0 instead of a negative width.
  const double available = std::max(0.0, rect.width() - iconSide(font) - spacing);
  return QFontMetricsF(font).elidedText(title, Qt::ElideRight, available);
}

double CaptionLabelStyle::paint(QPainter &painter, const QRectF &rect, const QString &symbol, const QString &title,
                                const QFont &font, const QColor &titleColor) {
  const double side = iconSide(font);
  const QRectF iconRect(rect.left(), rect.center().y() - side / 2, side, side);
  // The pixmap is asked for at the device's own pixel ratio, so that it stays sharp on a scaled
  // screen.
  const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  painter.drawPixmap(iconRect.toAlignedRect(), symbolPixmap(symbol, int(side), FeedbackStyle::successGreen(), ratio));

  const QString shown = fittedTitle(rect, title, font);
  const QFontMetricsF metrics(font);
  painter.setFont(font);
  painter.setPen(titleColor);
  const double x = iconRect.right() + spacing;
  // drawText() takes the baseline, not the top. With the centre at 20, a line height of 16 and an
  // ascent of 12, it is 20 - 8 + 12 = 24.
  const double baseline = rect.center().y() - metrics.height() / 2 + metrics.ascent();
  painter.drawText(QPointF(x, baseline), shown);
  return side + spacing + metrics.horizontalAdvance(shown);
}
