// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Readable gtest messages for Qt strings and the recognizer's output.
#include "capture/TextRecognizer.h"

#include <QString>
#include <QStringList>
#include <ostream>

inline void PrintTo(const QString &text, std::ostream *out) {
  *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList &list, std::ostream *out) {
  *out << '[';
  for (qsizetype i = 0; i < list.size(); ++i) {
    *out << (i ? ", " : "");
    PrintTo(list[i], out);
  }
  *out << ']';
}

namespace TextRecognizer {
inline void PrintTo(const Output &output, std::ostream *out) {
  *out << "{text ";
  ::PrintTo(output.text, out);
  *out << ", codes ";
  ::PrintTo(output.codes, out);
  *out << '}';
}
} // namespace TextRecognizer
