// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "history/CaptureQuery.h"

#include "platform/WordFolding.h"

namespace {

// FTS5 reads a double quote inside a string as two.
QString quoted(const QString &text) {
  QString inner = text;
  inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + inner + QLatin1Char('"');
}

// The pieces the index splits text into: runs of letters and digits.
QStringList tokens(const QString &text) {
  QStringList found;
  QString current;
  for (const QChar c : text) {
    // Combining accents belong to the letter before them; without this test a decomposed "é" would
    // cut its word in two.
    if (c.isLetterOrNumber() || c.category() == QChar::Mark_NonSpacing) {
      current += c;
    } else if (!current.isEmpty()) {
      found << current;
      current.clear();
    }
  }
  if (!current.isEmpty()) {
    found << current;
  }
  return found;
}

} // namespace

QString CaptureQuery::folded(const QString &text) {
  return WordFolding::folded(text);
}

CaptureQuery CaptureQuery::parse(const QString &typed) {
  CaptureQuery query;
  QString word;
  bool inQuotes = false;
  QString phrase;
  auto endWord = [&] {
    // A word without letters or digits, such as "--", is dropped, as it would put an empty string
    // into the expression.
    if (!tokens(word).isEmpty()) {
      query.terms_.push_back({word, false});
    }
    word.clear();
  };
  for (const QChar c : typed) {
    if (c == QLatin1Char('"')) {
      if (inQuotes) {
        if (!tokens(phrase).isEmpty()) {
          query.terms_.push_back({phrase.simplified(), true});
        }
        phrase.clear();
      } else {
        // An opening quote also ends the word before it: foo"red car" gives the word foo and the
        // phrase red car.
        endWord();
      }
      inQuotes = !inQuotes;
    } else if (inQuotes) {
      phrase += c;
    } else if (c.isSpace()) {
      endWord();
    } else {
      word += c;
    }
  }
  // An unclosed quote is a phrase still being typed.
  if (inQuotes && !tokens(phrase).isEmpty()) {
    query.terms_.push_back({phrase.simplified(), true});
  }
  endWord();
  return query;
}

// An argument with a space inside was quoted in the shell, so red car as one argument is a phrase,
// while e-mail stays a word that matches as a prefix. An argument with double quotes of its own
// goes through parse().
CaptureQuery CaptureQuery::fromArguments(const QStringList &arguments) {
  CaptureQuery query;
  for (const QString &argument : arguments) {
    if (argument.contains(QLatin1Char('"'))) {
      const CaptureQuery inner = parse(argument);
      query.terms_.insert(query.terms_.end(), inner.terms_.begin(), inner.terms_.end());
    } else if (tokens(argument).size() > 1 && argument.trimmed().contains(QLatin1Char(' '))) {
      query.terms_.push_back({argument.simplified(), true});
    } else if (!tokens(argument).isEmpty()) {
      query.terms_.push_back({argument.trimmed(), false});
    }
  }
  return query;
}

// The input e-mail "red car" becomes "e mail"* AND "red car". The star stands outside the quotes,
// where FTS5 reads it as the prefix mark. Without terms the result is empty.
QString CaptureQuery::ftsExpression() const {
  QStringList parts;
  for (const Term &term : terms_) {
    const QStringList pieces = tokens(term.text);
    if (term.isPhrase) {
      parts << quoted(pieces.join(QLatin1Char(' ')));
      continue;
    }
    // "e-mail" is two pieces to the index: both, side by side, the last one a prefix.
    parts << quoted(pieces.join(QLatin1Char(' '))) + QLatin1Char('*');
  }
  return parts.join(QStringLiteral(" AND "));
}

// Folds both sides before comparing. The typed word mail marks "mailbox", but the phrase "mail"
// does not, since phrase pieces must match whole. Pieces are tested one by one, so each word of a
// phrase is marked wherever it stands.
bool CaptureQuery::highlights(const QString &word) const {
  const QStringList wordPieces = tokens(folded(word));
  for (const Term &term : terms_) {
    for (const QString &piece : tokens(folded(term.text))) {
      for (const QString &wordPiece : wordPieces) {
        if (term.isPhrase ? wordPiece == piece : wordPiece.startsWith(piece)) {
          return true;
        }
      }
    }
  }
  return false;
}
