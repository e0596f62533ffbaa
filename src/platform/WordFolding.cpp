// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/WordFolding.h"

namespace WordFolding {

QString folded(const QString &word) {
  const QString decomposed = word.normalized(QString::NormalizationForm_KD);
  QString plain;
  plain.reserve(decomposed.size());
  for (const QChar c : decomposed) {
    if (c.category() != QChar::Mark_NonSpacing) {
      plain += c;
    }
  }
  plain = plain.toCaseFolded();
  plain.replace(QChar(0x00DF), QLatin1String("ss"));
  plain.replace(QChar(0x1E9E), QLatin1String("ss"));
  QString result;
  result.reserve(plain.size());
  for (qsizetype i = 0; i < plain.size(); ++i) {
    const QChar c = plain.at(i);
    result += c;
    // "ae", "oe", "ue" spell "ä", "ö", "ü", which lose their dots above.
    if ((c == QLatin1Char('a') || c == QLatin1Char('o') || c == QLatin1Char('u')) && i + 1 < plain.size() &&
        plain.at(i + 1) == QLatin1Char('e')) {
      ++i;
    }
  }
  return result;
}

} // namespace WordFolding
