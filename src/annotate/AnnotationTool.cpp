// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotate/AnnotationTool.h"

#include "annotate/marks/MarkShapes.h"

#include <QCoreApplication>

#include <algorithm>

// Answers how each tool is named and picked, and which points a drag gives it. Select and crop
// have fixed answers here, while a placing tool asks its MarkKind, so kind_ must not be null in
// that role. The tool list is built once and searched by forKey(), and shapePoints() turns a
// pointer stroke into a mark's points through dragsTwoPoints() and constrainedEnd().
QChar AnnotationTool::key() const {
  switch (role_) {
  case Role::select:
    return QLatin1Char('V');
  case Role::crop:
    return QLatin1Char('C');
  case Role::place:
    return kind_->key();
  }
  return {};
}

QString AnnotationTool::name() const {
  switch (role_) {
  case Role::select:
    return QStringLiteral("select");
  case Role::crop:
    return QStringLiteral("crop");
  case Role::place:
    return kind_->name();
  }
  return {};
}

QString AnnotationTool::title() const {
  switch (role_) {
  case Role::select:
    return QCoreApplication::translate("AnnotationEditorWindow", "Select and Move");
  case Role::crop:
    return QCoreApplication::translate("AnnotationEditorWindow", "Crop");
  case Role::place:
    return kind_->title();
  }
  return {};
}

namespace AnnotationTools {

const std::vector<AnnotationTool> &all() {
  static const std::vector<AnnotationTool> tools = [] {
    std::vector<AnnotationTool> list{AnnotationTool::select()};
    for (const MarkKind *kind : Marks::all()) {
      // Crop goes in just before the first hiding kind; the search keeps later ones from adding it
      // again.
      if (kind->hides() && std::find(list.begin(), list.end(), AnnotationTool::crop()) == list.end()) {
        list.push_back(AnnotationTool::crop());
      }
      list.push_back(AnnotationTool::placing(*kind));
    }
    // Without a hiding kind the loop never added crop, so it goes last.
    if (std::find(list.begin(), list.end(), AnnotationTool::crop()) == list.end()) {
      list.push_back(AnnotationTool::crop());
    }
    return list;
  }();
  return tools;
}

std::optional<AnnotationTool> forKey(QChar pressed) {
  for (const AnnotationTool &tool : all()) {
    // Only the pressed key is upper-cased, so a kind's key must be upper case to match.
    if (tool.key() == pressed.toUpper()) {
      return tool;
    }
  }
  return std::nullopt;
}

bool dragsTwoPoints(AnnotationTool tool) {
  return tool.isCrop() || (tool.kind() != nullptr && tool.kind()->placement() == MarkKind::Placement::drag);
}

QPointF constrainedEnd(AnnotationTool tool, const QPointF &start, const QPointF &pointer, bool shift) {
  if (!dragsTwoPoints(tool)) {
    return pointer;
  }
  // Crop has no kind to ask, so it takes the square constraint.
  const MarkKind::Constraint constraint =
      tool.kind() != nullptr ? tool.kind()->constraint() : MarkKind::Constraint::square;
  return MarkShapes::constrainedEnd(constraint, start, pointer, shift);
}

std::vector<QPointF> shapePoints(AnnotationTool tool, const std::vector<QPointF> &stroke, bool shift) {
  if (stroke.empty()) {
    return {};
  }
  // Only the ends count: a stroke (0,0), (3,4), (10,2) without shift runs from (0,0) to whatever
  // constrainedEnd() makes of (10,2).
  if (dragsTwoPoints(tool)) {
    return {stroke.front(), constrainedEnd(tool, stroke.front(), stroke.back(), shift)};
  }
  if (tool.kind() != nullptr && tool.kind()->placement() == MarkKind::Placement::stroke) {
    if (shift && stroke.size() > 1) {
      // A straight stroke from where it began to where the pointer is.
      return {stroke.front(), stroke.back()};
    }
    return stroke;
  }
  // Other tools need one point, the place where the press began.
  return {stroke.front()};
}

} // namespace AnnotationTools
