// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/IconBadge.h"

#include "feedback/SymbolPainter.h"
#include "windows/WindowStyle.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

// Paints a symbol on a coloured rounded square with a soft shadow in the same colour. The colour
// is kept as a name and resolved against the widget's palette, at each paint for the square but
// ahead of time for the shadow, whose effect stores a finished colour. So updateShadow() has to
// run after a new name and after a palette change, and in the constructor only once the effect is
// installed, because it finds it through graphicsEffect().
IconBadge::IconBadge(const QString &symbol, const QString &colorName, QWidget *parent)
    : QWidget(parent), symbol_(symbol), colorName_(colorName) {
  setFixedSize(side, side);
  auto *shadow = new QGraphicsDropShadowEffect(this);
  shadow->setBlurRadius(3);
  shadow->setOffset(0, 1);
  setGraphicsEffect(shadow);
  updateShadow();
}

void IconBadge::setColorName(const QString &colorName) {
  colorName_ = colorName;
  updateShadow();
  update();
}

void IconBadge::updateShadow() {
  if (auto *shadow = qobject_cast<QGraphicsDropShadowEffect *>(graphicsEffect())) {
    shadow->setColor(WindowStyle::withOpacity(WindowStyle::named(colorName_, palette()), 0.25));
  }
}

void IconBadge::changeEvent(QEvent *event) {
  // The next paint resolves the square's colour by itself, but the shadow would keep the old
  // palette's colour without this.
  if (event->type() == QEvent::PaletteChange) {
    updateShadow();
  }
  QWidget::changeEvent(event);
}

void IconBadge::paintEvent(QPaintEvent * /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor color = WindowStyle::named(colorName_, palette());
  const QRectF box(0, 0, side, side);
  QPainterPath shape;
  shape.addRoundedRect(box, cornerRadius, cornerRadius);
  // Runs from top to bottom, so the lower edge is the more transparent one.
  QLinearGradient fill(box.topLeft(), box.bottomLeft());
  fill.setColorAt(0, WindowStyle::withOpacity(color, 0.95));
  fill.setColorAt(1, WindowStyle::withOpacity(color, 0.70));
  painter.fillPath(shape, fill);
  // A 1-point border inside the shape.
  painter.setPen(QPen(QColor(255, 255, 255, 46), 1));
  painter.setBrush(Qt::NoBrush);
  // A pen 1 wide is centred on its path, so insetting by 0.5 makes the stroke cover 0 to 1 at the
  // left edge, and the radius shrinks from 8 to 7.5 to stay parallel to the shape.
  painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius - 0.5, cornerRadius - 0.5);
  // Centred: (28 - 15) / 2 = 6.5 on each side.
  SymbolPainter::paint(painter, symbol_, QRectF(6.5, 6.5, 15, 15), Qt::white);
}
