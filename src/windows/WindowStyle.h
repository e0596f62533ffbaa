// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>
#include <QStringList>
#include <optional>

// The look shared by the preference windows, read from the widget's palette so that
// light and dark palettes both work. Lengths are device-independent pixels (points).
namespace WindowStyle {
enum class Tone { primary, secondary, tertiary };

bool isDark(const QPalette &palette);
QColor primary(const QPalette &palette);
QColor tone(const QPalette &palette, Tone tone);
QColor controlBackground(const QPalette &palette);
QColor accent(const QPalette &palette);
QColor windowBackground(const QPalette &palette);
// `color` with its alpha multiplied by `opacity`.
QColor withOpacity(QColor color, qreal opacity);
// A standard named colour ("blue", "purple", …), tuned for light or dark palettes.
QColor named(const QString &name, const QPalette &palette);

// The system font at a size in points.
QFont font(int pointSize, QFont::Weight weight = QFont::Normal);
// The rounded design of the headers and key caps: the first of `roundedFamilies()`
// among the installed families (as fontconfig lists them), else the system font.
QFont roundedFont(int pointSize, QFont::Weight weight = QFont::Normal);
QFont roundedFont(int pointSize, QFont::Weight weight, const QStringList &installedFamilies);
// Rounded sans-serif faces, most alike to the design first. Debian ships Quicksand
// (fonts-quicksand).
QStringList roundedFamilies();
std::optional<QString> roundedFamily(const QStringList &installedFamilies);

// Palettes the windows are checked against.
QPalette lightPalette();
QPalette darkPalette();
} // namespace WindowStyle
