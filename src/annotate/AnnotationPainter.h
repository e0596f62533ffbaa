// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "annotate/Annotation.h"

class QPainter;

// Draws the marks that lie over a picture (everything but redact, pixelate and blur, which
// change the picture's own pixels), in picture coordinates.
namespace AnnotationPainter {

// `stepNumber` is the number a step shows.
void paint(QPainter &painter, const Annotation &annotation, int stepNumber);

// The colour that keeps a text or a number readable around `color`.
QColor contrastingOutline(const QColor &color);

} // namespace AnnotationPainter
