// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "feedback/ThumbButton.h"

#include "feedback/FeedbackStyle.h"
#include "feedback/SymbolIcons.h"

#include <QPainter>

// Shows one symbol as a small button and runs the given action on a click; an empty action makes
// the click do nothing. It never takes keyboard focus, and holding it down swaps the secondary
// text colour for the primary one.
ThumbButton::ThumbButton(const QString &symbol, const QString &help, std::function<void()> action, QWidget *parent)
    : QAbstractButton(parent), symbol_(symbol), help_(help), action_(std::move(action)) {
  setFixedSize(22, 22);
  setToolTip(help_);
  setFocusPolicy(Qt::NoFocus);
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (action_) {
      action_();
    }
  });
}

void ThumbButton::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QColor color = FeedbackStyle::secondaryText();
  if (isDown()) {
    color = FeedbackStyle::primaryText();
  }
  // The symbol at the size of a 12-point glyph, centred.
  constexpr int side = 14;
  // In the 22-wide frame (22 - 14) / 2 leaves 4 on each side.
  const QRect iconRect((width() - side) / 2, (height() - side) / 2, side, side);
  painter.drawPixmap(iconRect, symbolPixmap(symbol_, side, color, devicePixelRatioF()));
}
