// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/ShortcutButton.h"

#include "windows/KeyCaps.h"
#include "windows/WindowStyle.h"

#include <QPainter>

// Switches one button between two looks: a child widget with key caps, or a capsule with text
// painted by the button itself. showLabel picks the look, and the size hint, painting and
// accessible name all follow from the stored label.
ShortcutButton::ShortcutButton(LogoKeyName logoKey, QWidget *parent)
    : QAbstractButton(parent), logoKey_(logoKey), caps_(new KeyCaps(KeyCombo{}, logoKey, this)) {
  // Presses on the caps must reach the button beneath, or clicking a set shortcut would do
  // nothing.
  caps_->setAttribute(Qt::WA_TransparentForMouseEvents);
  caps_->hide();
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setFocusPolicy(Qt::TabFocus);
  setCursor(Qt::PointingHandCursor);
}

void ShortcutButton::showLabel(ShortcutRowPlan::Label label, const std::optional<KeyCombo> &combo) {
  label_ = label;
  if (combo) {
    caps_->setCombo(*combo);
  }
  caps_->setVisible(label == ShortcutRowPlan::Label::keyCaps);
  // Depends on label_ being stored above, and comes before updateGeometry because sizeHint
  // measures the text in this font.
  setFont(WindowStyle::font(12, isRecording() ? QFont::Medium : QFont::Normal));
  setAccessibleName(label == ShortcutRowPlan::Label::keyCaps && combo ? combo->text(logoKey_) : capsuleText());
  updateGeometry();
  update();
}

bool ShortcutButton::isRecording() const {
  return label_ == ShortcutRowPlan::Label::recording || label_ == ShortcutRowPlan::Label::refusedKey;
}

QString ShortcutButton::capsuleText() const {
  switch (label_) {
  case ShortcutRowPlan::Label::recording:
    return ShortcutRowPlan::recordingText();
  case ShortcutRowPlan::Label::refusedKey:
    return ShortcutRowPlan::refusedKeyText();
  case ShortcutRowPlan::Label::notSet:
    return ShortcutRowPlan::notSetText();
  case ShortcutRowPlan::Label::keyCaps:
    // The caps widget draws this state, so there is no text.
    break;
  }
  return {};
}

QSize ShortcutButton::sizeHint() const {
  if (label_ == ShortcutRowPlan::Label::keyCaps) {
    return caps_->sizeHint();
  }
  // Text 60 wide gives 80 by 24, with 10 of padding at each end.
  return {fontMetrics().horizontalAdvance(capsuleText()) + 2 * capsulePadding, capsuleHeight};
}

void ShortcutButton::resizeEvent(QResizeEvent * /*event*/) {
  // Centred vertically at the left edge: caps 20 high in a button of 24 start at y 2.
  caps_->setGeometry(QRect(QPoint(0, (height() - caps_->sizeHint().height()) / 2), caps_->sizeHint()));
}

void ShortcutButton::paintEvent(QPaintEvent * /*event*/) {
  if (label_ == ShortcutRowPlan::Label::keyCaps) {
    return;
  }
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF capsule(0, (height() - capsuleHeight) / 2.0, width(), capsuleHeight);
  const qreal radius = capsuleHeight / 2.0;
  if (isRecording()) {
    const QColor accent = WindowStyle::accent(palette());
    painter.setPen(Qt::NoPen);
    painter.setBrush(WindowStyle::withOpacity(accent, 0.15));
    painter.drawRoundedRect(capsule, radius, radius);
    painter.setPen(QPen(accent, 1.5));
    painter.setBrush(Qt::NoBrush);
    // A stroke is centred on its path, so insetting by half the 1.5 pen keeps it inside the
    // capsule; the radius shrinks from 12 to 11.25 to stay concentric.
    painter.drawRoundedRect(capsule.adjusted(0.75, 0.75, -0.75, -0.75), radius - 0.75, radius - 0.75);
    painter.setPen(accent);
  } else {
    QPen dashed(WindowStyle::withOpacity(WindowStyle::primary(palette()), 0.15), 1);
    // Dash lengths count in pen widths, here 1, so 3 on and 3 off.
    dashed.setDashPattern({3, 3});
    painter.setPen(dashed);
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(capsule.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5, radius - 0.5);
    painter.setPen(WindowStyle::tone(palette(), WindowStyle::Tone::secondary));
  }
  painter.setFont(font());
  painter.drawText(capsule, Qt::AlignCenter, capsuleText());
}
