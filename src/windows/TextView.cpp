// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/TextView.h"

#include <QPainter>
#include <cmath>

// Paints text in one of three modes and tells layouts how much room it needs. The mode drives the
// size policy, the hints, the height for a width and the painted text, so these must agree.
// Setters that affect size call updateGeometry(); the others only repaint.
TextView::TextView(const QString &text, const QFont &font, WindowStyle::Tone tone, QWidget *parent)
    : QWidget(parent), text_(text), tone_(tone) {
  setFont(font);
  updatePolicy();
}

void TextView::setText(const QString &text) {
  // Unchanged text returns early, which spares the surrounding layout a new pass.
  if (text == text_) {
    return;
  }
  text_ = text;
  updateGeometry();
  update();
}

void TextView::setMode(Mode mode) {
  mode_ = mode;
  updatePolicy();
  updateGeometry();
  update();
}

void TextView::setAlignment(Qt::Alignment alignment) {
  alignment_ = alignment;
  update();
}

void TextView::setTone(WindowStyle::Tone tone) {
  tone_ = tone;
  update();
}

void TextView::updatePolicy() {
  switch (mode_) {
  case Mode::line:
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    break;
  case Mode::elidedMiddle:
    // Ignored lets the layout make the widget narrower than its text, which is what brings the
    // eliding into play.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    break;
  case Mode::wrapped: {
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    break;
  }
  }
}

QString TextView::shownText() const {
  if (mode_ != Mode::elidedMiddle) {
    return text_;
  }
  return fontMetrics().elidedText(text_, Qt::ElideMiddle, contentsRect().width());
}

QSize TextView::sizeHint() const {
  const QMargins margins = contentsMargins();
  // The extra pixel keeps text from being cut or elided at exactly its own width.
  const int lineWidth =
      static_cast<int>(std::ceil(fontMetrics().horizontalAdvance(text_))) + 1 + margins.left() + margins.right();
  if (mode_ == Mode::wrapped) {
    // The width hint stays that of the unwrapped text, while the height is for the current width
    // once there is one.
    return {lineWidth, heightForWidth(width() > 0 ? width() : lineWidth)};
  }
  return {lineWidth, fontMetrics().height() + margins.top() + margins.bottom()};
}

QSize TextView::minimumSizeHint() const {
  // A plain line may not shrink below its text; the other modes may shrink to their margins and
  // one line of height.
  if (mode_ == Mode::line) {
    return sizeHint();
  }
  const QMargins margins = contentsMargins();
  return {margins.left() + margins.right(), fontMetrics().height() + margins.top() + margins.bottom()};
}

int TextView::heightForWidth(int width) const {
  const QMargins margins = contentsMargins();
  if (mode_ != Mode::wrapped) {
    return fontMetrics().height() + margins.top() + margins.bottom();
  }
  // Clamped to 1 so that margins wider than the widget do not give a negative width: 10 - 6 - 6
  // becomes 1.
  const int textWidth = std::max(width - margins.left() - margins.right(), 1);
  // The tall rectangle only gives the text room to wrap; the height returned is that of the
  // wrapped text.
  return fontMetrics().boundingRect(QRect(0, 0, textWidth, 100000), Qt::TextWordWrap, text_).height() + margins.top() +
         margins.bottom();
}

void TextView::paintEvent(QPaintEvent * /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setFont(font());
  painter.setPen(WindowStyle::tone(palette(), tone_));
  int flags = static_cast<int>(alignment_);
  if (mode_ == Mode::wrapped) {
    flags |= Qt::TextWordWrap;
  }
  painter.drawText(contentsRect(), flags, shownText());
}
