// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// What the user types to find captures: words, each matching the start of a word in the
// capture ("recei" finds "Receipt"), accents and case aside, "ss" for "ß" and "ae", "oe",
// "ue" for "ä", "ö", "ü"; all of them must appear; a
// quoted phrase matches those words in that order, side by side.
class CaptureQuery {
public:
  struct Term {
    QString text;          // as typed, without the quotes
    bool isPhrase = false; // came in quotes
    bool operator==(const Term &) const = default;
  };

  static CaptureQuery parse(const QString &typed);
  // `words` as the command line hands them: each argument a word, or a phrase when it holds
  // a space or quotes.
  static CaptureQuery fromArguments(const QStringList &arguments);

  const std::vector<Term> &terms() const { return terms_; }
  bool isEmpty() const { return terms_.empty(); }
  // The SQLite FTS5 expression: each word a quoted prefix query, each phrase a quoted phrase,
  // joined so that all must match. Empty for an empty query.
  QString ftsExpression() const;
  // Whether a word of a capture is one the query looks for: a word of the query, or of one
  // of its phrases, begins it (folded).
  bool highlights(const QString &word) const;

  // The form words are compared in (WordFolding): "Müller" and "Mueller" → "muller".
  static QString folded(const QString &text);

private:
  std::vector<Term> terms_;
};
