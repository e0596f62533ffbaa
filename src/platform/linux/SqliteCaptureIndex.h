// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/CaptureIndexStore.h"

#include <QString>
#include <functional>
#include <memory>

struct sqlite3;

// The capture index in one SQLite file (mode 0600) with an FTS5 full-text table over the
// texts (folded as WordFolding says). Write-ahead logging: a crash loses at most the write
// under way, and readers (`vistel search`) never wait for the writer nor hold it up.
class SqliteCaptureIndex : public CaptureIndexStore {
public:
  struct Opened {
    std::unique_ptr<SqliteCaptureIndex> index; // none when it could not be opened
    QString problem;                           // why, or what was done on the way
    bool setAside = false;                     // a broken database was kept aside as .bad
  };
  // Opens the database at `path`, creating it and its folder when missing. One that cannot
  // be read as a capture index is renamed to `path` + ".bad" and a new one is made.
  static Opened openForWriting(const QString &path);
  // Opens an existing database to read only, waiting at most `wait` ms for a lock; none
  // when there is none.
  static Opened openReadOnly(const QString &path, int wait = 2000);
  // Deletes the database and its log files.
  static void removeDatabase(const QString &path);
  // Renames the database to `path` + ".bad" and drops its log files.
  static void setAside(const QString &path);
  // $XDG_DATA_HOME/vistel/index.sqlite
  static QString defaultPath();

  ~SqliteCaptureIndex() override;
  SqliteCaptureIndex(const SqliteCaptureIndex &) = delete;
  SqliteCaptureIndex &operator=(const SqliteCaptureIndex &) = delete;

  std::optional<std::vector<IndexedFile>> files() override;
  Write put(const IndexedFile &file, const IndexedText &text) override;
  Write move(const QString &from, const IndexedFile &to) override;
  Write remove(const QString &path) override;
  SearchResults search(const QString &ftsExpression, int limit, bool withText) override;
  std::optional<IndexedText> textOf(const QString &path) override;

private:
  explicit SqliteCaptureIndex(sqlite3 *db);
  // Sets the connection up and checks the file; repairs a broken full-text index, saying so
  // in `repaired`. SQLite's result code.
  static int prepareDatabase(sqlite3 *db, const QString &path, QString *repaired);
  // Runs `statements` inside one transaction; maps SQLite's result to a Write.
  Write inTransaction(const std::function<int()> &statements);
  // Leaves no trace of replaced or removed text in the file.
  void purge();

  sqlite3 *db_;
};
