// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotate/AnnotationTool.h"

#include <QLineF>
#include <cmath>
#include <numbers>

namespace AnnotationTools {

QChar key(AnnotationTool tool) {
  switch (tool) {
  case AnnotationTool::select:
    return QLatin1Char('V');
  case AnnotationTool::arrow:
    return QLatin1Char('A');
  case AnnotationTool::line:
    return QLatin1Char('L');
  case AnnotationTool::rectangle:
    return QLatin1Char('R');
  case AnnotationTool::ellipse:
    return QLatin1Char('E');
  case AnnotationTool::pen:
    return QLatin1Char('P');
  case AnnotationTool::highlighter:
    return QLatin1Char('H');
  case AnnotationTool::text:
    return QLatin1Char('T');
  case AnnotationTool::step:
    return QLatin1Char('N');
  case AnnotationTool::crop:
    return QLatin1Char('C');
  case AnnotationTool::redact:
    return QLatin1Char('X');
  case AnnotationTool::pixelate:
    return QLatin1Char('B');
  case AnnotationTool::blur:
    return QLatin1Char('U');
  }
  return {};
}

std::optional<AnnotationTool> forKey(QChar pressed) {
  for (const AnnotationTool tool : all) {
    if (key(tool) == pressed.toUpper()) {
      return tool;
    }
  }
  return std::nullopt;
}

QString name(AnnotationTool tool) {
  if (const std::optional<AnnotationKind> kind = kindOf(tool)) {
    return kindName(*kind);
  }
  return tool == AnnotationTool::crop ? QStringLiteral("crop") : QStringLiteral("select");
}

std::optional<AnnotationKind> kindOf(AnnotationTool tool) {
  switch (tool) {
  case AnnotationTool::arrow:
    return AnnotationKind::arrow;
  case AnnotationTool::line:
    return AnnotationKind::line;
  case AnnotationTool::rectangle:
    return AnnotationKind::rectangle;
  case AnnotationTool::ellipse:
    return AnnotationKind::ellipse;
  case AnnotationTool::pen:
    return AnnotationKind::pen;
  case AnnotationTool::highlighter:
    return AnnotationKind::highlighter;
  case AnnotationTool::text:
    return AnnotationKind::text;
  case AnnotationTool::step:
    return AnnotationKind::step;
  case AnnotationTool::redact:
    return AnnotationKind::redact;
  case AnnotationTool::pixelate:
    return AnnotationKind::pixelate;
  case AnnotationTool::blur:
    return AnnotationKind::blur;
  case AnnotationTool::select:
  case AnnotationTool::crop:
    break;
  }
  return std::nullopt;
}

bool dragsTwoPoints(AnnotationTool tool) {
  switch (tool) {
  case AnnotationTool::arrow:
  case AnnotationTool::line:
  case AnnotationTool::rectangle:
  case AnnotationTool::ellipse:
  case AnnotationTool::crop:
  case AnnotationTool::redact:
  case AnnotationTool::pixelate:
  case AnnotationTool::blur:
    return true;
  default:
    return false;
  }
}

QPointF constrainedEnd(AnnotationTool tool, const QPointF &start, const QPointF &pointer, bool shift) {
  if (!shift) {
    return pointer;
  }
  const QPointF d = pointer - start;
  if (tool == AnnotationTool::arrow || tool == AnnotationTool::line) {
    const double length = std::hypot(d.x(), d.y());
    if (length == 0) {
      return pointer;
    }
    const double step = std::numbers::pi / 4;
    const double angle = std::round(std::atan2(d.y(), d.x()) / step) * step;
    // Along a diagonal both legs keep the longer of the two, so the end lands on whole pixels.
    const double cosine = std::cos(angle), sine = std::sin(angle);
    if (std::abs(std::abs(cosine) - std::abs(sine)) < 1e-9) {
      const double leg = std::max(std::abs(d.x()), std::abs(d.y()));
      return start + QPointF(std::copysign(leg, cosine), std::copysign(leg, sine));
    }
    return start + QPointF(std::round(cosine) * length, std::round(sine) * length);
  }
  if (dragsTwoPoints(tool)) {
    const double side = std::max(std::abs(d.x()), std::abs(d.y()));
    return start +
           QPointF(std::copysign(side, d.x() == 0 ? 1.0 : d.x()), std::copysign(side, d.y() == 0 ? 1.0 : d.y()));
  }
  return pointer;
}

std::vector<QPointF> shapePoints(AnnotationTool tool, const std::vector<QPointF> &stroke, bool shift) {
  if (stroke.empty()) {
    return {};
  }
  if (dragsTwoPoints(tool)) {
    return {stroke.front(), constrainedEnd(tool, stroke.front(), stroke.back(), shift)};
  }
  if (tool == AnnotationTool::pen || tool == AnnotationTool::highlighter) {
    if (shift && stroke.size() > 1) {
      // A straight stroke from where it began to where the pointer is.
      return {stroke.front(), stroke.back()};
    }
    return stroke;
  }
  return {stroke.front()};
}

} // namespace AnnotationTools
