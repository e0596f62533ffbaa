// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/VisionService.h"

#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>
#include <vector>

// A capture file as the index knows it: the path, size and modification time decide whether
// it must be read again; the capture time orders the results.
struct IndexedFile {
  QString path;
  qint64 size = 0;
  qint64 modified = 0; // milliseconds since the epoch
  qint64 captured = 0; // milliseconds since the epoch
  bool operator==(const IndexedFile &) const = default;
};

// What was read in a capture: its lines, and its words with their places for highlighting.
struct IndexedText {
  QString text;
  std::vector<RecognizedWord> words;
  bool operator==(const IndexedText &) const = default;
};

struct SearchHit {
  QString path;
  qint64 captured = 0;
  QString matchedText; // the lines around the words found
  bool operator==(const SearchHit &) const = default;
};

// What a search found, or why it could not look.
struct SearchResults {
  enum class Outcome {
    found,   // `hits` holds the newest matches, maybe none
    busy,    // another program holds the index locked
    damaged, // the index is broken: the indexer sets it aside and builds it again
    failed,
  };
  Outcome outcome = Outcome::found;
  std::vector<SearchHit> hits;
  int total = 0;   // every match, of which `hits` are the newest
  QString problem; // what went wrong, unless found
};

// The database of the captures' texts, with its full-text index. Each write is one
// transaction: after a crash a record is there whole or not at all.
class CaptureIndexStore {
public:
  enum class Write {
    done,
    diskFull, // nothing was written; try again once there is room
    corrupt,  // the database broke under the write: set it aside and build it again
    busy,     // another program holds the index locked: try again shortly
    failed,   // nothing was written (a read-only file, …): try again later
  };
  virtual ~CaptureIndexStore() = default;

  // Every file recorded; none when the index cannot be read now.
  virtual std::optional<std::vector<IndexedFile>> files() = 0;
  // Records the file and its text, replacing what was recorded for its path.
  virtual Write put(const IndexedFile &file, const IndexedText &text) = 0;
  // The file at `from` is now `to`, with the same content.
  virtual Write move(const QString &from, const IndexedFile &to) = 0;
  virtual Write remove(const QString &path) = 0;
  // The newest `limit` matches of a full-text query (`CaptureQuery::ftsExpression`), newest
  // first; with their text around the words found when `withText`.
  virtual SearchResults search(const QString &ftsExpression, int limit, bool withText) = 0;
  virtual std::optional<IndexedText> textOf(const QString &path) = 0;
};

// Where the index lives: opened for the indexer, removed when the user turns indexing off.
// Each store it opens is used by one thread at a time, never the main thread's.
class CaptureIndexDatabase {
public:
  virtual ~CaptureIndexDatabase() = default;
  // The index, made when missing, checked whole (its full-text part too), repaired or made
  // anew when broken; none when it cannot be opened, with the reason in `problem`.
  virtual std::unique_ptr<CaptureIndexStore> openForWriting(QString *problem) = 0;
  // A connection that only searches and waits at most a moment for a lock; none when there
  // is no index yet.
  virtual std::unique_ptr<CaptureIndexStore> openForReading(QString *problem) = 0;
  // Keeps the file aside (as a damaged one) so that the next opening starts anew.
  virtual void setAside() = 0;
  virtual void remove() = 0;
};
