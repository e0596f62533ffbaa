// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotate/AnnotationPainter.h"

#include <QPainter>
#include <cmath>
#include <list>

namespace AnnotationPainter {

namespace {

constexpr double largestShadow = 4096.0 * 4096.0; // picture pixels; a larger mark casts none

// One pass of a running average over the alpha of each row (or column), `radius` either side.
void blurAlpha(QImage &image, int radius, bool rows) {
  const int lines = rows ? image.height() : image.width();
  const int length = rows ? image.width() : image.height();
  std::vector<int> alpha(static_cast<size_t>(length));
  const auto alphaAt = [&alpha, length](int i) { return i >= 0 && i < length ? alpha[static_cast<size_t>(i)] : 0; };
  for (int line = 0; line < lines; ++line) {
    const auto at = [&](int i) -> QRgb & {
      return reinterpret_cast<QRgb *>(image.scanLine(rows ? line : i))[rows ? i : line];
    };
    for (int i = 0; i < length; ++i) {
      alpha[static_cast<size_t>(i)] = qAlpha(at(i));
    }
    int sum = 0;
    for (int i = -radius; i < length + radius; ++i) {
      sum += alphaAt(i + radius) - alphaAt(i - radius - 1);
      if (i >= 0 && i < length) {
        at(i) = qRgba(0, 0, 0, sum / (2 * radius + 1)); // premultiplied black
      }
    }
  }
}

struct Shadow {
  Annotation mark;
  int number;
  QImage image;
  QPointF at;
};

// The soft shadow of `mark`: its shape drawn in black, blurred, a little below and to the right.
// Kept for the few marks painted last, so a repaint does not blur again.
const Shadow &shadowOf(const Annotation &mark, const MarkPaintContext &context) {
  static std::list<Shadow> recent;
  for (auto it = recent.begin(); it != recent.end(); ++it) {
    if (it->mark == mark && it->number == context.number) {
      recent.splice(recent.begin(), recent, it);
      return recent.front();
    }
  }
  const int blur = static_cast<int>(Annotation::shadowBlur);
  const QRect box = mark.kind->paintedBounds(mark).toAlignedRect().adjusted(-blur, -blur, blur, blur);
  Shadow shadow{mark, context.number, QImage(box.size(), QImage::Format_ARGB32_Premultiplied),
                QPointF(box.topLeft()) + QPointF(Annotation::shadowOffset, Annotation::shadowOffset)};
  shadow.image.fill(Qt::transparent);
  {
    QPainter layer(&shadow.image);
    layer.setRenderHint(QPainter::Antialiasing);
    layer.translate(-QPointF(box.topLeft()));
    mark.kind->paint(layer, mark, context);
  }
  // Two passes of a box blur come close to a gaussian; the shadow is half as dark as the mark.
  for (int pass = 0; pass < 2; ++pass) {
    blurAlpha(shadow.image, blur / 2, true);
    blurAlpha(shadow.image, blur / 2, false);
  }
  recent.push_front(std::move(shadow));
  if (recent.size() > 16) {
    recent.pop_back();
  }
  return recent.front();
}

} // namespace

void paint(QPainter &painter, const Annotation &annotation, const MarkPaintContext &context) {
  if (annotation.points.empty() || annotation.hides()) {
    return;
  }
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setOpacity(annotation.opacity);
  const QRectF bounds = annotation.kind->paintedBounds(annotation);
  if (annotation.shadow && bounds.width() * bounds.height() <= largestShadow) {
    const Shadow &shadow = shadowOf(annotation, context);
    painter.setOpacity(annotation.opacity * 0.5);
    painter.drawImage(shadow.at, shadow.image);
    painter.setOpacity(annotation.opacity);
  }
  annotation.kind->paint(painter, annotation, context);
  painter.restore();
}

} // namespace AnnotationPainter
