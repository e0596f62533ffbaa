// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "feedback/FeedbackStyle.h"

#include <QPainter>
#include <QPainterPath>

namespace FeedbackStyle {

// Holds the colours and shadow sizes that toasts and cards share, and paints their background.
QColor primaryText() {
  return {29, 29, 31};
}
QColor secondaryText() {
  return {60, 60, 67, 166};
}
QColor successGreen() {
  return {40, 167, 69};
}

QColor warningOrange() {
  return {230, 126, 0};
}

void paintMaterial(QPainter &painter, const QPainterPath &shape) {
  // The pen and brush are changed only between save() and restore(), so the caller's painter comes
  // back as it was.
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(246, 246, 248, 235));
  painter.drawPath(shape);
  painter.restore();
}

QColor shadowColor() {
  return {0, 0, 0, 64};
}

QMargins shadowMargins() {
  const int blur = int(shadowBlur);
  const int offset = int(shadowOffset);
  // In the order left, top, right, bottom this is 12, 8, 12, 16: the shadow lies 4 points down, so
  // it needs less room above and more below.
  return {blur, blur - offset, blur, blur + offset};
}

} // namespace FeedbackStyle
