// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotate/Annotation.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLineF>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

double distanceToSegment(const QPointF &p, const QPointF &a, const QPointF &b) {
  const QPointF ab = b - a;
  const double lengthSquared = QPointF::dotProduct(ab, ab);
  const double t = lengthSquared > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / lengthSquared, 0.0, 1.0) : 0.0;
  return QLineF(p, a + t * ab).length();
}

const std::array<std::pair<AnnotationKind, const char *>, 11> kindNames{{
    {AnnotationKind::arrow, "arrow"},
    {AnnotationKind::line, "line"},
    {AnnotationKind::rectangle, "rectangle"},
    {AnnotationKind::ellipse, "ellipse"},
    {AnnotationKind::pen, "pen"},
    {AnnotationKind::highlighter, "highlighter"},
    {AnnotationKind::text, "text"},
    {AnnotationKind::step, "step"},
    {AnnotationKind::redact, "redact"},
    {AnnotationKind::pixelate, "pixelate"},
    {AnnotationKind::blur, "blur"},
}};

} // namespace

QRectF Annotation::spannedRect() const {
  if (points.empty()) {
    return {};
  }
  const QPointF &a = points.front();
  const QPointF &b = points.back();
  return QRectF(a, b).normalized();
}

QRectF Annotation::paintedBounds() const {
  if (points.empty()) {
    return {};
  }
  switch (kind) {
  case AnnotationKind::text: {
    QFont font;
    font.setPixelSize(static_cast<int>(std::lround(textPixelSize())));
    const QFontMetricsF metrics(font);
    const QRectF box = metrics.boundingRect(QRectF(points.front(), QSizeF(1e6, 1e6)), Qt::AlignLeft | Qt::AlignTop,
                                            text.isEmpty() ? QStringLiteral(" ") : text);
    const double pad = 6 + width;
    return box.adjusted(-pad, -pad, pad, pad);
  }
  case AnnotationKind::step: {
    const double r = stepDiameter() / 2 + 2;
    return QRectF(points.front() - QPointF(r, r), QSizeF(2 * r, 2 * r));
  }
  case AnnotationKind::redact:
  case AnnotationKind::pixelate:
  case AnnotationKind::blur:
    return spannedRect();
  default:
    break;
  }
  double left = points.front().x(), right = left, top = points.front().y(), bottom = top;
  for (const QPointF &p : points) {
    left = std::min(left, p.x());
    right = std::max(right, p.x());
    top = std::min(top, p.y());
    bottom = std::max(bottom, p.y());
  }
  // An arrow head reaches out about four widths from the shaft.
  const double pad = (kind == AnnotationKind::arrow ? 5 * width + 6 : width) / 2 + 2;
  return QRectF(QPointF(left, top), QPointF(right, bottom)).adjusted(-pad, -pad, pad, pad);
}

bool Annotation::contains(const QPointF &point, double slop) const {
  if (points.empty()) {
    return false;
  }
  const double reach = width / 2 + slop;
  switch (kind) {
  case AnnotationKind::arrow:
  case AnnotationKind::line:
    return distanceToSegment(point, points.front(), points.back()) <= reach;
  case AnnotationKind::pen:
  case AnnotationKind::highlighter:
    if (points.size() == 1) {
      return QLineF(point, points.front()).length() <= reach;
    }
    for (size_t i = 1; i < points.size(); ++i) {
      if (distanceToSegment(point, points[i - 1], points[i]) <= reach) {
        return true;
      }
    }
    return false;
  case AnnotationKind::rectangle: {
    const QRectF r = spannedRect();
    const QRectF outer = r.adjusted(-reach, -reach, reach, reach);
    const QRectF inner = r.adjusted(reach, reach, -reach, -reach);
    return outer.contains(point) && !(inner.isValid() && inner.contains(point));
  }
  case AnnotationKind::ellipse: {
    const QRectF r = spannedRect();
    QPainterPath path;
    path.addEllipse(r);
    QPainterPathStroker stroker;
    stroker.setWidth(2 * reach);
    return stroker.createStroke(path).contains(point);
  }
  case AnnotationKind::text:
  case AnnotationKind::step:
  case AnnotationKind::redact:
  case AnnotationKind::pixelate:
  case AnnotationKind::blur:
    return paintedBounds().adjusted(-slop, -slop, slop, slop).contains(point);
  }
  return false;
}

Annotation Annotation::movedBy(const QPointF &delta) const {
  Annotation moved = *this;
  for (QPointF &p : moved.points) {
    p += delta;
  }
  return moved;
}

QString kindName(AnnotationKind kind) {
  for (const auto &[k, name] : kindNames) {
    if (k == kind) {
      return QString::fromLatin1(name);
    }
  }
  return {};
}

bool kindFromName(const QString &name, AnnotationKind &kind) {
  for (const auto &[k, n] : kindNames) {
    if (name == QLatin1String(n)) {
      kind = k;
      return true;
    }
  }
  return false;
}
