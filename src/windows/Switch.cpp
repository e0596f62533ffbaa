// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/Switch.h"

#include "windows/WindowStyle.h"

#include <QPainter>

// Draws a checkable button as a rounded track with a knob. QAbstractButton keeps the state, and
// paintEvent() derives the look from it and the palette. Focus comes by Tab, not by clicking.
Switch::Switch(QWidget *parent) : QAbstractButton(parent) {
  setCheckable(true);
  setFixedSize(trackWidth, trackHeight);
  setFocusPolicy(Qt::TabFocus);
  setCursor(Qt::PointingHandCursor);
}

void Switch::paintEvent(QPaintEvent * /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The half-pixel inset centres the 1-pixel outline within the edge pixels, so it is not clipped.
  const QRectF track(0.5, 0.5, trackWidth - 1, trackHeight - 1);
  const qreal radius = track.height() / 2;
  const QColor primary = WindowStyle::primary(palette());
  painter.setPen(QPen(WindowStyle::withOpacity(primary, isChecked() ? 0.0 : 0.12), 1));
  painter.setBrush(isChecked() ? WindowStyle::accent(palette()) : WindowStyle::withOpacity(primary, 0.12));
  painter.drawRoundedRect(track, radius, radius);
  const qreal knob = trackHeight - 4;
  // The knob is 14 wide with a gap of 2, so x is 2 when off and 32 - 2 - 14 = 16 when on.
  const qreal x = isChecked() ? trackWidth - 2 - knob : 2;
  painter.setPen(QPen(QColor(0, 0, 0, 30), 0.5));
  painter.setBrush(isEnabled() ? QColor(255, 255, 255) : QColor(235, 235, 235));
  painter.drawEllipse(QRectF(x, 2, knob, knob));
}
