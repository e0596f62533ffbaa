// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotate/AnnotationPainter.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>

namespace AnnotationPainter {

namespace {

QPen strokePen(const Annotation &annotation, double width) {
  QPen pen(annotation.color, width);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  return pen;
}

void paintArrow(QPainter &painter, const Annotation &arrow) {
  const QLineF shaft(arrow.points.front(), arrow.points.back());
  const double headLength = 4 * arrow.width + 8;
  const double headHalfWidth = 2 * arrow.width + 4;
  if (shaft.length() < 1) {
    return;
  }
  const QPointF direction = (shaft.p2() - shaft.p1()) / shaft.length();
  const QPointF normal(-direction.y(), direction.x());
  const double reach = std::min(headLength, shaft.length());
  const QPointF base = shaft.p2() - direction * reach;
  painter.setPen(strokePen(arrow, arrow.width));
  painter.drawLine(QLineF(shaft.p1(), base + direction * (reach / 4)));
  painter.setPen(Qt::NoPen);
  painter.setBrush(arrow.color);
  painter.drawPolygon(QPolygonF{shaft.p2(), base + normal * headHalfWidth, base - normal * headHalfWidth});
}

QPainterPath strokePath(const Annotation &stroke) {
  QPainterPath path(stroke.points.front());
  for (size_t i = 1; i < stroke.points.size(); ++i) {
    path.lineTo(stroke.points[i]);
  }
  if (stroke.points.size() == 1) {
    path.lineTo(stroke.points.front() + QPointF(0.01, 0));
  }
  return path;
}

void paintText(QPainter &painter, const Annotation &text) {
  QFont font = painter.font();
  font.setPixelSize(static_cast<int>(std::lround(text.textPixelSize())));
  font.setBold(true);
  const QFontMetricsF metrics(font);
  QPainterPath path;
  double baseline = text.points.front().y() + metrics.ascent();
  for (const QString &line : text.text.split(QLatin1Char('\n'))) {
    path.addText(QPointF(text.points.front().x(), baseline), font, line);
    baseline += metrics.lineSpacing();
  }
  // An outline in the opposite tone keeps the words readable on any background.
  QPen outline(contrastingOutline(text.color), std::max(2.0, text.textPixelSize() / 7));
  outline.setJoinStyle(Qt::RoundJoin);
  painter.setPen(outline);
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(path);
  painter.setPen(Qt::NoPen);
  painter.setBrush(text.color);
  painter.drawPath(path);
}

void paintStep(QPainter &painter, const Annotation &step, int number) {
  const double diameter = step.stepDiameter();
  const QRectF disc(step.points.front() - QPointF(diameter / 2, diameter / 2), QSizeF(diameter, diameter));
  painter.setPen(QPen(contrastingOutline(step.color), 2));
  painter.setBrush(step.color);
  painter.drawEllipse(disc);
  QFont font = painter.font();
  font.setPixelSize(static_cast<int>(std::lround(diameter * 0.55)));
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(contrastingOutline(step.color));
  painter.drawText(disc, Qt::AlignCenter, QString::number(number));
}

} // namespace

QColor contrastingOutline(const QColor &color) {
  return color.lightnessF() > 0.6 ? QColor(Qt::black) : QColor(Qt::white);
}

void paint(QPainter &painter, const Annotation &annotation, int stepNumber) {
  if (annotation.points.empty()) {
    return;
  }
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  switch (annotation.kind) {
  case AnnotationKind::arrow:
    paintArrow(painter, annotation);
    break;
  case AnnotationKind::line:
    painter.setPen(strokePen(annotation, annotation.width));
    painter.drawLine(annotation.points.front(), annotation.points.back());
    break;
  case AnnotationKind::rectangle:
    painter.setPen(strokePen(annotation, annotation.width));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(annotation.spannedRect());
    break;
  case AnnotationKind::ellipse:
    painter.setPen(strokePen(annotation, annotation.width));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(annotation.spannedRect());
    break;
  case AnnotationKind::pen:
    painter.setPen(strokePen(annotation, annotation.width));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(strokePath(annotation));
    break;
  case AnnotationKind::highlighter: {
    // Multiplied under the stroke: dark text stays dark and the paper takes the colour.
    QPen pen = strokePen(annotation, annotation.width);
    pen.setCapStyle(Qt::FlatCap);
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(strokePath(annotation));
    break;
  }
  case AnnotationKind::text:
    paintText(painter, annotation);
    break;
  case AnnotationKind::step:
    paintStep(painter, annotation, stepNumber);
    break;
  case AnnotationKind::redact:
  case AnnotationKind::pixelate:
  case AnnotationKind::blur:
    break;
  }
  painter.restore();
}

} // namespace AnnotationPainter
