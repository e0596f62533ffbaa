// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotate/ToolStyles.h"

#include "platform/PreferencesStore.h"

#include <algorithm>

// Keeps each tool's colour, width, opacity and shadow, and the last tool used, as strings in the
// preferences. Nothing is cached: `styleFor` and `lastTool` read the store on each call, and the
// setters write straight to it. Stored text is checked on reading, and a value that does not parse
// or is out of range gives way to a default.
const std::array<QColor, 8> &ToolStyles::palette() {
  static const std::array<QColor, 8> colors{
      QColor(0xE5, 0x2B, 0x2B), QColor(0xFF, 0x8A, 0x00), QColor(0xFF, 0xE0, 0x1A), QColor(0x2E, 0xB8, 0x4B),
      QColor(0x1E, 0x7B, 0xF0), QColor(0x9B, 0x4D, 0xE0), QColor(0x00, 0x00, 0x00), QColor(0xFF, 0xFF, 0xFF)};
  return colors;
}

// Out-of-range indexes are clamped, so -1 acts as 0 and 7 as 2. A tool without a mark kind uses 2,
// 4 and 8.
double ToolStyles::widthFor(AnnotationTool tool, int widthIndex) {
  const auto index = static_cast<size_t>(std::clamp(widthIndex, 0, 2));
  return tool.kind() != nullptr ? tool.kind()->widths().at(index) : std::array<double, 3>{2, 4, 8}.at(index);
}

ToolStyles::ToolStyles(PreferencesStore &preferences) : preferences_(preferences) {}

// The keys tie stored styles to `tool.name()`: renaming a tool loses its saved style.
QString ToolStyles::key(AnnotationTool tool, const char *what) {
  return QStringLiteral("annotate.%1.%2").arg(tool.name(), QLatin1String(what));
}

// Starts from the defaults and overrides each field on its own, so one bad entry does not discard
// the others.
ToolStyles::Style ToolStyles::styleFor(AnnotationTool tool) const {
  Style style;
  style.color = tool.kind() != nullptr ? tool.kind()->defaultColor() : palette()[0];
  if (const auto stored = preferences_.stringForKey(key(tool, "color"))) {
    const QColor color = QColor::fromString(*stored);
    if (color.isValid()) {
      style.color = color;
    }
  }
  if (const auto stored = preferences_.stringForKey(key(tool, "width"))) {
    bool ok = false;
    const int index = stored->toInt(&ok);
    // `ok` matters because `toInt` returns 0 on failure, which would otherwise pass as a valid
    // index.
    if (ok && index >= 0 && index <= 2) {
      style.widthIndex = index;
    }
  }
  if (const auto stored = preferences_.stringForKey(key(tool, "opacity"))) {
    bool ok = false;
    const double opacity = stored->toDouble(&ok);
    // Zero is refused, as it would make marks invisible. `setOpacity` writes at least 0.05, so its
    // values pass this check.
    if (ok && opacity > 0 && opacity <= 1) {
      style.opacity = opacity;
    }
  }
  // A missing entry compares unequal to "1", so the shadow is off unless it was stored as on.
  style.shadow = preferences_.stringForKey(key(tool, "shadow")) == QStringLiteral("1");
  return style;
}

void ToolStyles::setColor(AnnotationTool tool, const QColor &color) {
  // `HexRgb` drops the alpha channel; opacity has its own key.
  preferences_.setString(key(tool, "color"), color.name(QColor::HexRgb));
}

void ToolStyles::setOpacity(AnnotationTool tool, double opacity) {
  preferences_.setString(key(tool, "opacity"), QString::number(std::clamp(opacity, 0.05, 1.0)));
}

void ToolStyles::setShadow(AnnotationTool tool, bool shadow) {
  preferences_.setString(key(tool, "shadow"), shadow ? QStringLiteral("1") : QStringLiteral("0"));
}

void ToolStyles::setWidthIndex(AnnotationTool tool, int widthIndex) {
  preferences_.setString(key(tool, "width"), QString::number(std::clamp(widthIndex, 0, 2)));
}

AnnotationTool ToolStyles::lastTool() const {
  const auto stored = preferences_.stringForKey(QStringLiteral("annotate.tool"));
  // The stored name is matched against the existing tools, so an unknown or missing name ends in
  // the arrow tool.
  for (const AnnotationTool &tool : AnnotationTools::all()) {
    if (stored && *stored == tool.name()) {
      return tool;
    }
  }
  return AnnotationTool::placing(Marks::arrow());
}

void ToolStyles::setLastTool(AnnotationTool tool) {
  preferences_.setString(QStringLiteral("annotate.tool"), tool.name());
}
