// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "annotate/Annotation.h"

#include <QChar>
#include <QPointF>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

// One of the editor's tools: select and move, crop, or placing a kind of mark.
class AnnotationTool {
public:
  static AnnotationTool select() { return AnnotationTool(nullptr, Role::select); }
  static AnnotationTool crop() { return AnnotationTool(nullptr, Role::crop); }
  static AnnotationTool placing(const MarkKind &kind) { return AnnotationTool(&kind, Role::place); }

  // The kind of mark the tool places; none for select and crop.
  const MarkKind *kind() const { return kind_; }
  bool isSelect() const { return role_ == Role::select; }
  bool isCrop() const { return role_ == Role::crop; }
  // The one-letter key that picks the tool.
  QChar key() const;
  // A stable name for the preferences.
  QString name() const;
  // The toolbar's title, translated.
  QString title() const;

  bool operator==(const AnnotationTool &) const = default;
  // An order for maps.
  bool operator<(const AnnotationTool &other) const {
    return role_ != other.role_ ? role_ < other.role_ : std::less<const MarkKind *>()(kind_, other.kind_);
  }

private:
  enum class Role { select, crop, place };
  AnnotationTool(const MarkKind *kind, Role role) : kind_(kind), role_(role) {}
  const MarkKind *kind_;
  Role role_;
};

namespace AnnotationTools {

// Every tool in toolbar order: select, the marks, crop before the hiding marks.
const std::vector<AnnotationTool> &all();
std::optional<AnnotationTool> forKey(QChar key);
// The tool that places marks of `kind`.
inline AnnotationTool of(const MarkKind &kind) {
  return AnnotationTool::placing(kind);
}
// Whether the tool draws by dragging a shape between two points (not a stroke, text or step).
bool dragsTwoPoints(AnnotationTool tool);

// Where a drag from `start` to `pointer` ends for `tool`: with `shift`, lines and arrows keep
// to multiples of 45 degrees, boxes and ellipses become squares and circles.
QPointF constrainedEnd(AnnotationTool tool, const QPointF &start, const QPointF &pointer, bool shift);

// The points of the mark a drag places: two for shapes, the whole stroke for pen and
// highlighter (`stroke` holds every pointer position, start first).
std::vector<QPointF> shapePoints(AnnotationTool tool, const std::vector<QPointF> &stroke, bool shift);

} // namespace AnnotationTools
