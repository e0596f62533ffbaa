// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;

// The symbols drawn by this program, in one colour, scaled into any square.
namespace SymbolPainter {
// Draws the symbol `name` into `rect` (a square works best); unknown names draw a dot.
void paint(QPainter &painter, const QString &name, const QRectF &rect, const QColor &color);
bool knows(const QString &name);
// The freedesktop icon-theme name that fits the symbol, or empty.
QString themeName(const QString &name);
} // namespace SymbolPainter
