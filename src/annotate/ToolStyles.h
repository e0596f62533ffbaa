// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "annotate/AnnotationTool.h"

#include <QColor>
#include <QString>
#include <array>

class PreferencesStore;

// The colour and width each tool draws with, remembered in the preferences as the user
// last chose them, and the tool in use.
class ToolStyles {
public:
  struct Style {
    QColor color;
    int widthIndex = 1; // 0 thin, 1 medium, 2 thick
    double opacity = 1;
    bool shadow = false;
  };

  // The palette's eight colours.
  static const std::array<QColor, 8> &palette();
  // The stroke width in picture pixels of a width choice for a tool.
  static double widthFor(AnnotationTool tool, int widthIndex);

  explicit ToolStyles(PreferencesStore &preferences);

  Style styleFor(AnnotationTool tool) const;
  void setColor(AnnotationTool tool, const QColor &color);
  void setWidthIndex(AnnotationTool tool, int widthIndex);
  void setOpacity(AnnotationTool tool, double opacity);
  void setShadow(AnnotationTool tool, bool shadow);
  AnnotationTool lastTool() const;
  void setLastTool(AnnotationTool tool);

private:
  static QString key(AnnotationTool tool, const char *what);
  PreferencesStore &preferences_;
};
