// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/SymbolView.h"

#include "feedback/SymbolPainter.h"
#include "windows/WindowStyle.h"

#include <QPainter>

// Shows a named symbol through SymbolPainter in a square of fixed size. The setters store their
// value and schedule a repaint; the size never depends on the name, so no new layout is needed.
SymbolView::SymbolView(const QString &name, int size, QWidget *parent) : QWidget(parent), name_(name) {
  setFixedSize(size, size);
}

void SymbolView::setName(const QString &name) {
  name_ = name;
  update();
}

void SymbolView::setColorName(const QString &colorName) {
  colorName_ = colorName;
  update();
}

void SymbolView::paintEvent(QPaintEvent * /*event*/) {
  QPainter painter(this);
  // Looking the colour up at paint time lets it follow palette changes.
  const QColor color = colorName_.isEmpty() ? WindowStyle::tone(palette(), WindowStyle::Tone::tertiary)
                                            : WindowStyle::named(colorName_, palette());
  painter.setRenderHint(QPainter::Antialiasing);
  SymbolPainter::paint(painter, name_, QRectF(rect()), color);
}
