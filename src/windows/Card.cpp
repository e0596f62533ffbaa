// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/Card.h"

#include "windows/RowDivider.h"
#include "windows/VStack.h"
#include "windows/WindowStyle.h"

#include <QPainter>

// Stacks rows without gaps and paints a rounded background behind them. Rows and dividers appear
// in the order they are added, and addDivider() returns the divider so that a caller can hide it
// later.
Card::Card(QWidget *parent) : QWidget(parent), content_(new VStack(0, this)) {
  content_->setContentsMargins(horizontalPadding, 0, horizontalPadding, 0);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void Card::add(QWidget *row) {
  content_->add(row);
}

RowDivider *Card::addDivider() {
  auto *divider = new RowDivider(this);
  content_->add(divider);
  return divider;
}

void Card::paintEvent(QPaintEvent * /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor primary = WindowStyle::primary(palette());
  const QRectF box(rect());
  painter.setPen(Qt::NoPen);
  painter.setBrush(WindowStyle::withOpacity(primary, 0.05));
  painter.drawRoundedRect(box, cornerRadius, cornerRadius);
  painter.setPen(QPen(WindowStyle::withOpacity(primary, 0.08), 1));
  painter.setBrush(Qt::NoBrush);
  // The 1-wide stroke is centered on its path, so insetting by 0.5 keeps it inside the widget; the
  // radius shrinks equally, from 14 to 13.5, to follow the fill's edge.
  painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius - 0.5, cornerRadius - 0.5);
}
