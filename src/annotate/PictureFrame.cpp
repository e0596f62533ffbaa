// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotate/PictureFrame.h"

#include <QPainter>

// Works out how a picture is turned, mirrored and bordered, and paints the result. The turn and
// flip methods return a changed copy, with turns kept within 0 to 3. apply takes its canvas from
// sizeFor and its placement from transformFor, so the two must agree on the quarter turns and the
// border.
PictureFrame PictureFrame::turnedRight() const {
  PictureFrame next = *this;
  next.turns = (turns + 1) % 4;
  return next;
}

PictureFrame PictureFrame::turnedLeft() const {
  PictureFrame next = *this;
  // Three steps right are one left; adding 3 instead of taking 1 away keeps the remainder from
  // going negative at 0.
  next.turns = (turns + 3) % 4;
  return next;
}

// A mirror after the turns is the mirror before them with the turns reversed.
PictureFrame PictureFrame::flippedHorizontally() const {
  PictureFrame next = *this;
  next.turns = (4 - turns) % 4;
  next.mirrored = !mirrored;
  return next;
}

PictureFrame PictureFrame::flippedVertically() const {
  PictureFrame next = flippedHorizontally();
  // A vertical flip is a horizontal one and a half turn: 1 turn becomes 3, then (3 + 2) % 4 = 1.
  next.turns = (next.turns + 2) % 4;
  return next;
}

QSize PictureFrame::sizeFor(QSize original) const {
  const QSize turned = turns % 2 ? original.transposed() : original;
  return turned + QSize(2 * border(), 2 * border());
}

QTransform PictureFrame::transformFor(QSize original) const {
  QTransform transform;
  if (mirrored) {
    transform = QTransform(-1, 0, 0, 1, original.width(), 0);
  }
  QSize current = original;
  for (int i = 0; i < turns; ++i) {
    // (x, y) to (height - y, x): a quarter turn clockwise.
    transform *= QTransform(0, 1, -1, 0, current.height(), 0);
    // The next turn must shift by the height this one leaves.
    current.transpose();
  }
  return transform * QTransform::fromTranslate(border(), border());
}

QImage PictureFrame::apply(const QImage &original) const {
  if (isPlain()) {
    return original;
  }
  const bool alpha = original.hasAlphaChannel() || marginColor.alpha() < 255;
  QImage framed(sizeFor(original.size()), alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
  if (framed.isNull()) {
    return framed;
  }
  framed.fill(marginColor);
  QPainter painter(&framed);
  const QSize turned = turns % 2 ? original.size().transposed() : original.size();
  const QRectF picture(QPointF(border(), border()), QSizeF(turned));
  if (shadow) {
    // Layers of thin translucent black, each a little larger, fall off softly.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // 24 - 6 gives 18 layers; the widest, moved down by 4, ends 22 pixels below the picture,
    // inside the shadow's room.
    const int steps = shadowRoom - 6;
    for (int i = steps; i > 0; --i) {
      painter.setBrush(QColor(0, 0, 0, 60 / steps + 1));
      painter.drawRoundedRect(picture.translated(0, 4).adjusted(-i, -i, i, i), i, i);
    }
  }
  painter.setTransform(transformFor(original.size()));
  painter.drawImage(QPointF(0, 0), original);
  return framed;
}
