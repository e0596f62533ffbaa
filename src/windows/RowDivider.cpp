// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/RowDivider.h"

#include "windows/WindowStyle.h"

#include <QPainter>

// Paints a line one pixel high that leaves its first 40 pixels empty and takes its colour from the
// palette at each paint.
RowDivider::RowDivider(QWidget *parent) : QWidget(parent) {
  setFixedHeight(1);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void RowDivider::paintEvent(QPaintEvent * /*event*/) {
  QPainter painter(this);
  const QColor separator = WindowStyle::withOpacity(WindowStyle::primary(palette()), 0.1);
  // At a width of 300 the line covers x from 40 to 300.
  painter.fillRect(QRect(leadingPadding, 0, width() - leadingPadding, 1), WindowStyle::withOpacity(separator, 0.6));
}
