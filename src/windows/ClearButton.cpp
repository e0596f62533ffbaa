// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/ClearButton.h"

#include "feedback/SymbolPainter.h"
#include "windows/ShortcutRowPlan.h"
#include "windows/WindowStyle.h"

#include <QPainter>

// Draws a small clickable symbol that can be blanked in place. setShown() stores the flag, enables
// or disables the button to match and requests a repaint, which draws nothing while the flag is
// off.
ClearButton::ClearButton(QWidget *parent) : QAbstractButton(parent) {
  setFixedSize(side, side);
  setToolTip(ShortcutRowPlan::clearHelp());
  setAccessibleName(ShortcutRowPlan::clearHelp());
  setCursor(Qt::PointingHandCursor);
}

// A flag is used because a widget hidden with setVisible() gives up its layout space by default.
void ClearButton::setShown(bool shown) {
  shown_ = shown;
  setEnabled(shown);
  update();
}

void ClearButton::paintEvent(QPaintEvent * /*event*/) {
  if (!shown_) {
    return;
  }
  QPainter painter(this);
  SymbolPainter::paint(painter, QStringLiteral("xmark.circle.fill"), QRectF(rect()),
                       WindowStyle::tone(palette(), WindowStyle::Tone::tertiary));
}
