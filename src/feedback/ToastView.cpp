// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "feedback/ToastView.h"

#include "feedback/FeedbackStyle.h"
#include "feedback/SymbolIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

// Draws a symbol and a message from a geometry worked out once, when the widget is built. The size
// hint, the capsule and the painting all read that one plan_, so they agree with each other. Text
// and symbol have no setters, so the plan cannot fall out of step with them.
ToastView::ToastView(const QString &text, const QString &symbol, QWidget *parent)
    : QWidget(parent), text_(text), symbol_(symbol), plan_(ToastPlan::make(text)) {
  setAttribute(Qt::WA_TranslucentBackground);
  resize(ToastView::sizeHint());
}

QSize ToastView::sizeHint() const {
  // Rounded up, since a plan 120.2 wide needs 121 whole units to show its right edge.
  return {int(std::ceil(plan_.size.width())), int(std::ceil(plan_.size.height()))};
}

QPainterPath ToastView::shape() const {
  QPainterPath capsule;
  const QRectF bounds(QPointF(0, 0), plan_.size);
  // A radius of half the height turns both ends into half circles.
  capsule.addRoundedRect(bounds, bounds.height() / 2, bounds.height() / 2);
  return capsule;
}

void ToastView::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  FeedbackStyle::paintMaterial(painter, shape());

  const QColor ink = FeedbackStyle::primaryText();
  const QRect iconRect = plan_.iconRect.toAlignedRect();
  // The symbol is requested at the screen's pixel ratio, to stay sharp on dense displays.
  painter.drawPixmap(iconRect, symbolPixmap(symbol_, iconRect.height(), ink, devicePixelRatioF()));
  painter.setFont(plan_.font);
  painter.setPen(ink);
  for (const ToastPlan::Line &line : plan_.lines) {
    painter.drawText(line.baseline, line.text);
  }
}
