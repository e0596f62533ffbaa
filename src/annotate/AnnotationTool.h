// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "annotate/Annotation.h"

#include <QChar>
#include <QPointF>
#include <QString>
#include <array>
#include <optional>
#include <vector>

// The editor's tools, in toolbar order.
enum class AnnotationTool {
  select,
  arrow,
  line,
  rectangle,
  ellipse,
  pen,
  highlighter,
  text,
  step,
  crop,
  redact,
  pixelate,
  blur,
};

namespace AnnotationTools {

inline constexpr std::array<AnnotationTool, 13> all{
    AnnotationTool::select,  AnnotationTool::arrow, AnnotationTool::line,        AnnotationTool::rectangle,
    AnnotationTool::ellipse, AnnotationTool::pen,   AnnotationTool::highlighter, AnnotationTool::text,
    AnnotationTool::step,    AnnotationTool::crop,  AnnotationTool::redact,      AnnotationTool::pixelate,
    AnnotationTool::blur,
};

// The one-letter key that picks the tool (V, A, L, R, E, P, H, T, N, C, X, B, U).
QChar key(AnnotationTool tool);
std::optional<AnnotationTool> forKey(QChar key);
// A stable name for the preferences.
QString name(AnnotationTool tool);
// The kind of mark the tool places; none for select and crop.
std::optional<AnnotationKind> kindOf(AnnotationTool tool);
// Whether the tool draws by dragging a shape between two points (not a stroke, text or step).
bool dragsTwoPoints(AnnotationTool tool);

// Where a drag from `start` to `pointer` ends for `tool`: with `shift`, lines and arrows keep
// to multiples of 45 degrees, boxes and ellipses become squares and circles.
QPointF constrainedEnd(AnnotationTool tool, const QPointF &start, const QPointF &pointer, bool shift);

// The points of the mark a drag places: two for shapes, the whole stroke for pen and
// highlighter (`stroke` holds every pointer position, start first).
std::vector<QPointF> shapePoints(AnnotationTool tool, const std::vector<QPointF> &stroke, bool shift);

} // namespace AnnotationTools
