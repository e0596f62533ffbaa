// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/MenuBarIcon.h"

#include <QPainter>
#include <array>

namespace {

// One corner as drawn with the origin at the bottom-left (y up): a straight arm, a
// counter-clockwise arc of radius 2, and another straight arm.
struct Bracket {
  QPointF moveTo;
  QPointF lineTo;
  QPointF arcCentre;
  double startAngle;
  double endAngle;
  QPointF lastLineTo;
};

constexpr double radius = 2;

const std::array<Bracket, 4> brackets{{
    {{2.5, 7}, {2.5, 4.5}, {4.5, 4.5}, 180, 270, {7, 2.5}},      // bottom-left
    {{11, 2.5}, {13.5, 2.5}, {13.5, 4.5}, 270, 360, {15.5, 7}},  // bottom-right
    {{15.5, 11}, {15.5, 13.5}, {13.5, 13.5}, 0, 90, {11, 15.5}}, // top-right
    {{7, 15.5}, {4.5, 15.5}, {4.5, 13.5}, 90, 180, {2.5, 11}},   // top-left
}};

// From the drawing's y-up space to the toolkit's y-down space. Angles keep their
// meaning: the toolkit measures them counter-clockwise as seen with y up.
QPointF flipped(const QPointF &point) {
  return {point.x(), MenuBarIcon::side - point.y()};
}

} // namespace

QPainterPath MenuBarIcon::bracketsPath() {
  QPainterPath path;
  for (const Bracket &bracket : brackets) {
    path.moveTo(flipped(bracket.moveTo));
    path.lineTo(flipped(bracket.lineTo));
    const QPointF centre = flipped(bracket.arcCentre);
    path.arcTo(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), bracket.startAngle,
               bracket.endAngle - bracket.startAngle);
    path.lineTo(flipped(bracket.lastLineTo));
  }
  return path;
}

QRectF MenuBarIcon::dotRect() {
  // (7, 7, 4, 4) with the origin at the bottom-left; the square is symmetric in y.
  return {7, side - 7 - 4, 4, 4};
}

QImage MenuBarIcon::image(int pixels, const QColor &color) {
  QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(pixels / side, pixels / side);
  QPen pen(color, lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  painter.strokePath(bracketsPath(), pen);
  painter.setPen(Qt::NoPen);
  painter.setBrush(color);
  painter.drawEllipse(dotRect());
  return image;
}
