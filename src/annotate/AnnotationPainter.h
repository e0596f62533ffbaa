// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "annotate/Annotation.h"

class QPainter;

// Draws the marks that lie over a picture (everything but the hiding ones, which change the
// picture's own pixels), in picture coordinates, each as its kind says.
namespace AnnotationPainter {

void paint(QPainter &painter, const Annotation &annotation, const MarkPaintContext &context);

} // namespace AnnotationPainter
