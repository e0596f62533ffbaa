// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/PushButton.h"

#include "windows/WindowStyle.h"

#include <QPainter>

// Draws a text button itself in one of two styles, and the style decides font, size policy, size
// hint and colours together. The small style stays at its size hint, while the other stretches
// across the width it is given. Clicking and the pressed state come from QAbstractButton;
// paintEvent() only reads them. Focus is taken by the Tab key but not by a click.
PushButton::PushButton(const QString &text, Style style, QWidget *parent) : QAbstractButton(parent), style_(style) {
  setText(text);
  setFocusPolicy(Qt::TabFocus);
  if (style_ == Style::small) {
    setFont(WindowStyle::font(11));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  } else {
    setFont(WindowStyle::font(13, QFont::Medium));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }
}

// A label 50 wide gives 68 by 20 in the small style. In the large one it gives a width of 90 and,
// with a font height of 16, a height of 16 + 8 + 14 = 38.
QSize PushButton::sizeHint() const {
  const int textWidth = fontMetrics().horizontalAdvance(text());
  if (style_ == Style::small) {
    return {textWidth + 18, 20};
  }
  // The label's own padding of 4 above and below, inside a large control.
  return {textWidth + 40, fontMetrics().height() + 2 * 4 + 14};
}

void PushButton::paintEvent(QPaintEvent * /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor primary = WindowStyle::primary(palette());
  // The extra 1 at the bottom leaves room for the small style's shadow: at a height of 20 the box
  // spans 0.5 to 18.5 and the shadow, moved down by 1, ends at 19.5.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -1.5);
  if (style_ == Style::small) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 20));
    painter.drawRoundedRect(box.translated(0, 1), 5, 5);
    painter.setPen(QPen(WindowStyle::withOpacity(primary, 0.14), 1));
    const QColor fill =
        WindowStyle::isDark(palette()) ? WindowStyle::withOpacity(primary, 0.2) : palette().color(QPalette::Button);
    // Factors above 100 darken, so a pressed button is slightly darker.
    painter.setBrush(isDown() ? fill.darker(110) : fill);
    painter.drawRoundedRect(box, 5, 5);
    painter.setPen(isEnabled() ? primary : WindowStyle::tone(palette(), WindowStyle::Tone::tertiary));
  } else {
    const QColor accent = WindowStyle::accent(palette());
    painter.setPen(Qt::NoPen);
    painter.setBrush(isDown() ? accent.darker(115) : accent);
    painter.drawRoundedRect(box, 8, 8);
    painter.setPen(palette().color(QPalette::HighlightedText));
  }
  painter.setFont(font());
  painter.drawText(box, Qt::AlignCenter, text());
}
