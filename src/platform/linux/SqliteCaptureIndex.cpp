// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/linux/SqliteCaptureIndex.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QtDebug>
#include <sqlite3.h>

namespace {

constexpr int schemaVersion = 1;

// The full-text table uses captures as its content: it keeps the index and reads the text back
// through id, so the triggers must repeat every change of a row. A 'delete' entry has to carry the
// old text exactly as it was indexed, or stale words stay findable. The last trigger fires only
// when an update sets text, so an update of path, size and times leaves the full-text index alone.
const char *const schema = R"sql(
CREATE TABLE IF NOT EXISTS captures(
  id INTEGER PRIMARY KEY,
  path TEXT NOT NULL UNIQUE,
  size INTEGER NOT NULL,
  modified INTEGER NOT NULL,
  captured INTEGER NOT NULL,
  text TEXT NOT NULL DEFAULT '',
  words TEXT NOT NULL DEFAULT '');
CREATE INDEX IF NOT EXISTS captures_newest ON captures(captured DESC, path);
CREATE VIRTUAL TABLE IF NOT EXISTS captures_text USING fts5(
  text, content='captures', content_rowid='id', tokenize='unicode61 remove_diacritics 2');
CREATE TRIGGER IF NOT EXISTS captures_added AFTER INSERT ON captures BEGIN
  INSERT INTO captures_text(rowid, text) VALUES (new.id, new.text);
END;
CREATE TRIGGER IF NOT EXISTS captures_removed AFTER DELETE ON captures BEGIN
  INSERT INTO captures_text(captures_text, rowid, text) VALUES ('delete', old.id, old.text);
END;
CREATE TRIGGER IF NOT EXISTS captures_changed AFTER UPDATE OF text ON captures BEGIN
  INSERT INTO captures_text(captures_text, rowid, text) VALUES ('delete', old.id, old.text);
  INSERT INTO captures_text(rowid, text) VALUES (new.id, new.text);
END;
)sql";

// A prepared statement, finalized when it goes.
class Statement {
public:
  // A failed prepare leaves statement_ null, which sqlite3_finalize accepts. Check ok() before
  // binding or stepping.
  Statement(sqlite3 *db, const char *sql) { result_ = sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr); }
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement &) = delete;
  Statement &operator=(const Statement &) = delete;
  bool ok() const { return result_ == SQLITE_OK; }
  int prepareResult() const { return result_; }
  void bind(int index, const QString &text) {
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite take its own copy, which it needs because utf8 is gone once
    // bind returns.
    sqlite3_bind_text(statement_, index, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
  }
  void bind(int index, qint64 value) { sqlite3_bind_int64(statement_, index, value); }
  int step() { return sqlite3_step(statement_); }
  QString text(int column) const {
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement_, column)),
                             sqlite3_column_bytes(statement_, column));
  }
  qint64 integer(int column) const { return sqlite3_column_int64(statement_, column); }

private:
  sqlite3_stmt *statement_ = nullptr;
  int result_ = SQLITE_ERROR;
};

// Each word becomes a flat array of five: "Save" at (10, 20), 40 wide and 12 high, is stored as
// ["Save",10,20,40,12]. wordsFromJson reads the same order, so the two must change together.
QString wordsToJson(const std::vector<RecognizedWord> &words) {
  QJsonArray array;
  for (const RecognizedWord &word : words) {
    array.append(QJsonArray{word.text, word.box.x(), word.box.y(), word.box.width(), word.box.height()});
  }
  return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

// JSON that cannot be parsed gives no words rather than an error, and an entry that does not have
// exactly five elements is skipped.
std::vector<RecognizedWord> wordsFromJson(const QString &json) {
  std::vector<RecognizedWord> words;
  const QJsonArray array = QJsonDocument::fromJson(json.toUtf8()).array();
  for (const auto &value : array) {
    const QJsonArray word = value.toArray();
    if (word.size() == 5) {
      words.push_back({word.at(0).toString(),
                       QRect(word.at(1).toInt(), word.at(2).toInt(), word.at(3).toInt(), word.at(4).toInt())});
    }
  }
  return words;
}

// Connections report extended codes, which keep the primary code in their low byte:
// SQLITE_IOERR_WRITE is 778, or 3 * 256 + 10, and 778 & 0xff is 10, SQLITE_IOERR. The switch
// therefore sorts by family first.
CaptureIndexStore::Write writeOf(int result) {
  switch (result & 0xff) {
  case SQLITE_OK:
  case SQLITE_DONE:
  case SQLITE_ROW:
    return CaptureIndexStore::Write::done;
  case SQLITE_FULL:
  case SQLITE_IOERR:
    // Within the I/O errors only a failed write or fsync is reported as a full disk. Others, such
    // as a failed read, count as a plain failure.
    return (result == SQLITE_FULL || result == SQLITE_IOERR_WRITE || result == SQLITE_IOERR_FSYNC)
               ? CaptureIndexStore::Write::diskFull
               : CaptureIndexStore::Write::failed;
  case SQLITE_CORRUPT:
  case SQLITE_NOTADB:
    return CaptureIndexStore::Write::corrupt;
  default:
    return CaptureIndexStore::Write::failed;
  }
}

// Compares the primary code, so extended forms of SQLITE_CORRUPT count too. A locked or unreadable
// file is not broken, which keeps openForWriting from setting it aside.
bool isBroken(int result) {
  return (result & 0xff) == SQLITE_CORRUPT || (result & 0xff) == SQLITE_NOTADB;
}

// Opens and checks: the schema is there (or made) and the file reads whole. The result
// code of the first failure, SQLITE_OK when all is well.
int prepareDatabase(sqlite3 *db) {
  // Has to be on before later calls: writeOf can tell a failed write from a failed read only by
  // the extended code.
  sqlite3_extended_result_codes(db, 1);
  // A statement that meets another connection's lock retries for up to two seconds before it gives
  // SQLITE_BUSY.
  sqlite3_busy_timeout(db, 2000);
  int result = sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
  if (result != SQLITE_OK) {
    return result;
  }
  {
    // quick_check reports damage as a row of text, not as an error code, so the row itself has to
    // be compared with "ok". The argument 1 stops it at the first problem. The enclosing block
    // finalizes the statement before the schema is run.
    Statement check(db, "PRAGMA quick_check(1)");
    if (!check.ok()) {
      return check.prepareResult();
    }
    result = check.step();
    if (result != SQLITE_ROW) {
      return result;
    }
    if (check.text(0) != QLatin1String("ok")) {
      return SQLITE_CORRUPT;
    }
  }
  // Each statement says IF NOT EXISTS, so an existing index passes through unchanged.
  result = sqlite3_exec(db, schema, nullptr, nullptr, nullptr);
  if (result != SQLITE_OK) {
    return result;
  }
  return sqlite3_exec(db, QStringLiteral("PRAGMA user_version=%1").arg(schemaVersion).toUtf8().constData(), nullptr,
                      nullptr, nullptr);
}

// The handle is null when SQLite could not even allocate one; the general text for the code is
// used then.
QString messageOf(sqlite3 *db, int result) {
  return db != nullptr ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(result));
}

} // namespace

QString SqliteCaptureIndex::defaultPath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/vistel/index.sqlite");
}

void SqliteCaptureIndex::removeDatabase(const QString &path) {
  // The side files go with the database: a log left behind could be taken for that of a new
  // database with the same name.
  for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
    QFile::remove(path + suffix);
  }
}

SqliteCaptureIndex::Opened SqliteCaptureIndex::openForWriting(const QString &path) {
  Opened opened;
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
    opened.problem = QStringLiteral("cannot create the folder of %1").arg(path);
    return opened;
  }
  // The second turn happens only after a broken database was moved away. Any other failure returns
  // at once, and so does a second broken result, so there is one rebuild at most.
  for (int attempt = 0; attempt < 2; ++attempt) {
    sqlite3 *db = nullptr;
    const QByteArray file = QFile::encodeName(path);
    // SQLITE_OPEN_NOMUTEX leaves the connection without a lock of its own, so two threads must not
    // use one index at the same time.
    int result = sqlite3_open_v2(file.constData(), &db,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (result == SQLITE_OK) {
      result = prepareDatabase(db);
    }
    if (result == SQLITE_OK) {
      opened.index.reset(new SqliteCaptureIndex(db));
      return opened;
    }
    // Read before the close, since the message belongs to the connection.
    opened.problem = messageOf(db, result);
    // SQLite usually hands out a handle even when opening fails, and it has to be closed all the
    // same.
    sqlite3_close_v2(db);
    if (!isBroken(result) || attempt > 0) {
      return opened;
    }
    // Kept for whoever wants to look at it; the index is rebuilt from the captures.
    qWarning().noquote() << "The capture index" << path
                         << "is damaged (" + opened.problem + "); it is kept as index.sqlite.bad and built again";
    // QFile::rename does not replace an existing file, so an earlier .bad has to go first. Only
    // the latest damaged database is kept.
    QFile::remove(path + QStringLiteral(".bad"));
    QFile::rename(path, path + QStringLiteral(".bad"));
    QFile::remove(path + QStringLiteral("-wal"));
    QFile::remove(path + QStringLiteral("-shm"));
    // This flag and problem stay set when the second attempt succeeds, which tells the caller that
    // the index returned is a fresh, empty one.
    opened.setAside = true;
  }
  return opened;
}

// Neither the schema nor the file's pages are checked here. A query that cannot be prepared later
// gives an empty result.
SqliteCaptureIndex::Opened SqliteCaptureIndex::openReadOnly(const QString &path) {
  Opened opened;
  if (!QFileInfo::exists(path)) {
    opened.problem = QStringLiteral("no capture index at %1").arg(path);
    return opened;
  }
  sqlite3 *db = nullptr;
  const int result =
      sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
  if (result != SQLITE_OK) {
    opened.problem = messageOf(db, result);
    sqlite3_close_v2(db);
    return opened;
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, 2000);
  opened.index.reset(new SqliteCaptureIndex(db));
  return opened;
}

// Takes over the connection, which the destructor closes. The open functions call this only once
// opening has succeeded.
SqliteCaptureIndex::SqliteCaptureIndex(sqlite3 *db) : db_(db) {}

SqliteCaptureIndex::~SqliteCaptureIndex() {
  sqlite3_close_v2(db_);
}

std::vector<IndexedFile> SqliteCaptureIndex::files() {
  std::vector<IndexedFile> files;
  Statement select(db_, "SELECT path, size, modified, captured FROM captures");
  while (select.ok() && select.step() == SQLITE_ROW) {
    files.push_back({select.text(0), select.integer(1), select.integer(2), select.integer(3)});
  }
  return files;
}

CaptureIndexStore::Write SqliteCaptureIndex::inTransaction(const std::function<int()> &statements) {
  // IMMEDIATE takes the write lock at the start, so a competing writer is waited for here and not
  // halfway through the statements.
  int result = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (result == SQLITE_OK) {
    result = statements();
    // A single step of a write ends in SQLITE_DONE, so both codes mean success. The callbacks'
    // Statement objects are already finalized here, before the commit.
    if (result == SQLITE_OK || result == SQLITE_DONE) {
      result = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    }
  }
  if (result != SQLITE_OK && result != SQLITE_DONE) {
    // Also needed after a failed COMMIT, which can leave the transaction open. After a failed
    // BEGIN there is nothing to undo, and the error this gives is ignored; result keeps the first
    // failure.
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    qWarning().noquote() << "Capture index: could not write:" << QString::fromUtf8(sqlite3_errstr(result));
  }
  return writeOf(result);
}

CaptureIndexStore::Write SqliteCaptureIndex::put(const IndexedFile &file, const IndexedText &text) {
  return inTransaction([&] {
    // Updating on conflict keeps the row's id, which the full-text table uses as its rowid;
    // replacing the row would give it a new one. Because text is among the columns set,
    // captures_changed indexes the new text.
    Statement upsert(db_, "INSERT INTO captures(path, size, modified, captured, text, words) VALUES (?,?,?,?,?,?) "
                          "ON CONFLICT(path) DO UPDATE SET size=excluded.size, modified=excluded.modified, "
                          "captured=excluded.captured, text=excluded.text, words=excluded.words");
    if (!upsert.ok()) {
      return upsert.prepareResult();
    }
    upsert.bind(1, file.path);
    upsert.bind(2, file.size);
    upsert.bind(3, file.modified);
    upsert.bind(4, file.captured);
    upsert.bind(5, text.text);
    upsert.bind(6, wordsToJson(text.words));
    return upsert.step();
  });
}

CaptureIndexStore::Write SqliteCaptureIndex::move(const QString &from, const IndexedFile &to) {
  return inTransaction([&] {
    // path is unique, so a row already at the destination would make the update fail. Both
    // statements share one transaction: if the update fails, the deleted row comes back.
    Statement clear(db_, "DELETE FROM captures WHERE path = ?");
    if (!clear.ok()) {
      return clear.prepareResult();
    }
    clear.bind(1, to.path);
    if (const int result = clear.step(); result != SQLITE_DONE) {
      return result;
    }
    // text and words are not touched, so a moved capture keeps what was recognized and needs no
    // new reading.
    Statement update(db_, "UPDATE captures SET path=?, size=?, modified=?, captured=? WHERE path=?");
    if (!update.ok()) {
      return update.prepareResult();
    }
    update.bind(1, to.path);
    update.bind(2, to.size);
    update.bind(3, to.modified);
    update.bind(4, to.captured);
    update.bind(5, from);
    return update.step();
  });
}

// A path that is not in the index deletes no row and still counts as done. captures_removed takes
// the text out of the full-text table.
CaptureIndexStore::Write SqliteCaptureIndex::remove(const QString &path) {
  return inTransaction([&] {
    Statement erase(db_, "DELETE FROM captures WHERE path = ?");
    if (!erase.ok()) {
      return erase.prepareResult();
    }
    erase.bind(1, path);
    return erase.step();
  });
}

// The expression is in FTS5 query syntax. A malformed one makes the first step fail, which gives
// no hits, just like an expression that matches nothing.
std::vector<SearchHit> SqliteCaptureIndex::search(const QString &ftsExpression, int limit, bool withText) {
  std::vector<SearchHit> hits;
  if (ftsExpression.isEmpty()) {
    return hits;
  }
  // The newest matches are picked first from the time index; only they get their text cut
  // around the words found, which costs far more than the match itself.
  // The time index holds the path too, so the newest matches are found without reading a
  // single capture's row.
  const char *newest = "SELECT path, captured, '' FROM captures INDEXED BY captures_newest "
                       "WHERE id IN (SELECT rowid FROM captures_text WHERE captures_text MATCH ?1) "
                       "ORDER BY captured DESC, path LIMIT ?2";
  // MATCH appears twice: the inner one chooses the newest ids, and the outer one is there because
  // snippet() works only on rows of a full-text query. The outer ORDER BY is needed as well, since
  // IN keeps no order. Both uses of ?1 share one bound value. Each snippet has at most 16 tokens,
  // with no marks around the words found.
  const char *newestWithText = "SELECT c.path, c.captured, snippet(captures_text, 0, '', '', '…', 16) "
                               "FROM captures_text JOIN captures c ON c.id = captures_text.rowid "
                               "WHERE captures_text MATCH ?1 AND captures_text.rowid IN ("
                               "  SELECT id FROM captures INDEXED BY captures_newest "
                               "  WHERE id IN (SELECT rowid FROM captures_text WHERE captures_text MATCH ?1) "
                               "  ORDER BY captured DESC, path LIMIT ?2) "
                               "ORDER BY c.captured DESC, c.path";
  Statement select(db_, withText ? newestWithText : newest);
  // INDEXED BY is a demand, not a hint: without captures_newest the prepare fails, and the search
  // ends here with no hits.
  if (!select.ok()) {
    return hits;
  }
  select.bind(1, ftsExpression);
  select.bind(2, static_cast<qint64>(limit));
  while (select.step() == SQLITE_ROW) {
    hits.push_back({select.text(0), select.integer(1), select.text(2)});
  }
  return hits;
}

// No value means no such row or a failed query. A capture in which nothing was recognized still
// gives a value, with empty text.
std::optional<IndexedText> SqliteCaptureIndex::textOf(const QString &path) {
  Statement select(db_, "SELECT text, words FROM captures WHERE path = ?");
  if (!select.ok()) {
    return std::nullopt;
  }
  select.bind(1, path);
  if (select.step() != SQLITE_ROW) {
    return std::nullopt;
  }
  return IndexedText{select.text(0), wordsFromJson(select.text(1))};
}
