// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotate/AnnotationPainter.h"

#include <QPainter>

namespace AnnotationPainter {

void paint(QPainter &painter, const Annotation &annotation, const MarkPaintContext &context) {
  if (annotation.points.empty() || annotation.hides()) {
    return;
  }
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  annotation.kind->paint(painter, annotation, context);
  painter.restore();
}

} // namespace AnnotationPainter
