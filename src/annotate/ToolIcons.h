// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "annotate/AnnotationTool.h"

#include <QColor>
#include <QIcon>

// The editor's toolbar icons, drawn in the text colour so they suit light and dark palettes.
namespace ToolIcons {

QIcon tool(AnnotationTool tool, const QColor &ink);
// A round swatch of `color`.
QIcon swatch(const QColor &color);
// A line of the width choice (0, 1, 2).
QIcon width(int widthIndex, const QColor &ink);
// The drag handle that carries the picture out of the editor.
QIcon dragOut(const QColor &ink);
// The shield of Hide Sensitive Text.
QIcon hideSensitive(const QColor &ink);

} // namespace ToolIcons
