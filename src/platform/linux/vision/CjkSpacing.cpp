// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/linux/vision/CjkSpacing.h"

#include <QList>

namespace CjkSpacing {

// Rejoins recognized text by splitting a line at its spaces and putting each one back unless the
// characters on both sides belong together. The tests run on whole code points, since Han
// extensions above 0xFFFF take two QChars.
bool isIdeographic(char32_t c) {
  return (c >= 0x3000 && c <= 0x30FF) || // CJK punctuation, hiragana, katakana
         (c >= 0x3400 && c <= 0x4DBF) || // Han extension A
         (c >= 0x4E00 && c <= 0x9FFF) || // Han
         (c >= 0xF900 && c <= 0xFAFF) || // Han compatibility
         (c >= 0xFF00 && c <= 0xFF60) || // full-width forms
         (c >= 0x20000 && c <= 0x3134F); // Han extensions B to G
}

bool isHangul(char32_t c) {
  return c >= 0xAC00 && c <= 0xD7A3;
}

namespace {

bool isSingleHangul(const QList<uint> &token) {
  return token.size() == 1 && isHangul(token.front());
}

} // namespace

QString tidy(const QString &line) {
  const QStringList parts = line.split(QLatin1Char(' '));
  if (parts.size() < 2) {
    return line;
  }
  QString result = parts.front();
  for (qsizetype i = 1; i < parts.size(); ++i) {
    // Neighbours come from the original parts, not from the joined result, so three lone Hangul
    // syllables in a row all join. Two adjacent spaces yield an empty part, which never joins, so
    // both stay.
    const QList<uint> before = parts.at(i - 1).toUcs4();
    const QList<uint> after = parts.at(i).toUcs4();
    const bool joined = !before.isEmpty() && !after.isEmpty() &&
                        ((isIdeographic(before.back()) && isIdeographic(after.front())) ||
                         (isSingleHangul(before) && isSingleHangul(after)));
    if (!joined) {
      result += QLatin1Char(' ');
    }
    result += parts.at(i);
  }
  return result;
}

} // namespace CjkSpacing
