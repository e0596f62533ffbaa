// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// Tesseract's Chinese, Japanese and Korean models put a space between characters that the
// scripts write without one. Removes a space between two Han, kana or full-width characters,
// and between Hangul syllables that stand alone (Korean keeps its spaces between words).
namespace CjkSpacing {
QString tidy(const QString &line);
bool isIdeographic(char32_t c);
bool isHangul(char32_t c);
} // namespace CjkSpacing
