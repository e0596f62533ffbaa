// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/KeyCaps.h"

#include "windows/WindowStyle.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <cmath>

namespace {
// Draws a shortcut as a row of key caps. capTexts() turns the combo into strings and layout()
// gives each string a frame, from left to right. sizeHint() and paintEvent() both go through
// caps(), so the size asked for and the caps painted come from the same frames. The frames are not
// cached, so setCombo() only has to ask for a new size and a repaint.
QFont capFont() {
  return WindowStyle::roundedFont(12, QFont::DemiBold);
}

// Counts code points, not UTF-16 units: a symbol stored as a surrogate pair is one character and
// so gets no padding.
qsizetype characterCount(const QString &text) {
  return static_cast<qsizetype>(text.toUcs4().size());
}
} // namespace

KeyCaps::KeyCaps(const KeyCombo &combo, LogoKeyName logoKey, QWidget *parent)
    : QWidget(parent), combo_(combo), logoKey_(logoKey) {
  setFont(capFont());
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  auto *shadow = new QGraphicsDropShadowEffect(this);
  shadow->setBlurRadius(0);
  shadow->setOffset(0, 1);
  shadow->setColor(QColor(0, 0, 0, 36));
  setGraphicsEffect(shadow);
}

void KeyCaps::setCombo(const KeyCombo &combo) {
  if (combo == combo_) {
    return;
  }
  combo_ = combo;
  updateGeometry();
  update();
}

QStringList KeyCaps::capTexts(const KeyCombo &combo, LogoKeyName logoKey) {
  return combo.modifierNames(logoKey) << combo.label;
}

qreal KeyCaps::horizontalPadding(const QString &text) {
  return characterCount(text) >= 2 ? 5 : 0;
}

std::vector<KeyCaps::Cap> KeyCaps::layout(const QStringList &texts, const QFontMetricsF &metrics) {
  std::vector<Cap> caps;
  qreal x = 0;
  for (const QString &text : texts) {
    const qreal textWidth = std::ceil(metrics.horizontalAdvance(text));
    // The minimum applies to the text before padding is added: one character 10 wide gives a cap
    // of 22, two characters 15 wide give 22 + 10 = 32.
    const qreal width = std::max(minimumSide, textWidth) + 2 * horizontalPadding(text);
    caps.push_back({text, QRectF(x, 0, width, minimumSide)});
    x += width + spacing;
  }
  return caps;
}

std::vector<KeyCaps::Cap> KeyCaps::caps() const {
  return layout(capTexts(), QFontMetricsF(font()));
}

QSize KeyCaps::sizeHint() const {
  const auto all = caps();
  // The right edge of the last cap leaves out the spacing after it: caps of 22 and 32 need 22 + 3
  // + 32 = 57.
  const qreal width = all.empty() ? 0 : all.back().frame.right();
  return {static_cast<int>(std::ceil(width)), static_cast<int>(minimumSide)};
}

void KeyCaps::paintEvent(QPaintEvent * /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setFont(font());
  const QColor fill = WindowStyle::controlBackground(palette());
  const QColor border = WindowStyle::withOpacity(WindowStyle::primary(palette()), 0.14);
  const qreal top = (height() - minimumSide) / 2;
  for (const Cap &cap : caps()) {
    const QRectF frame = cap.frame.translated(0, top);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(frame, cornerRadius, cornerRadius);
    painter.setPen(QPen(border, 1));
    painter.setBrush(Qt::NoBrush);
    // Inset by half the pen's width, so the one-pixel border stays inside the filled shape.
    painter.drawRoundedRect(frame.adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius - 0.5, cornerRadius - 0.5);
    painter.setPen(WindowStyle::primary(palette()));
    painter.drawText(frame, Qt::AlignCenter, cap.text);
  }
}
