// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/linux/SqliteCaptureIndex.h"

#include "platform/WordFolding.h"
#include "platform/linux/FoldingTokenizer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QtDebug>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// How long a connection waits for another one's lock before it says the index is busy. The
// writer runs on a thread of its own and tries again later; a search answers at once.
constexpr int writerWait = 250;

// The tables; the full-text table is made by `fullTextTable`, in the form of the version.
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

// Version 1 folded with unicode61 alone; version 2 with WordFolding's rule. A database in
// an older form gets its full-text table made anew from the texts it keeps.
const char *const fullTextTable = R"sql(
DROP TABLE IF EXISTS captures_text;
CREATE VIRTUAL TABLE captures_text USING fts5(
  text, content='captures', content_rowid='id', tokenize='vistel remove_diacritics 2');
INSERT INTO captures_text(captures_text) VALUES ('rebuild');
)sql";

// A prepared statement, finalized when it goes.
class Statement {
public:
  // SQLite compiles the first statement in `sql` and the outcome is kept, not thrown. After a
  // failure `statement_` is still null, which sqlite3_finalize accepts, so callers test ok()
  // before they bind or step.
  Statement(sqlite3 *db, const char *sql) { result_ = sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr); }
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement &) = delete;
  Statement &operator=(const Statement &) = delete;
  bool ok() const { return result_ == SQLITE_OK; }
  int prepareResult() const { return result_; }
  // Parameters count from 1, columns from 0. SQLITE_TRANSIENT makes SQLite copy the bytes, because
  // `utf8` is gone when this returns and the statement runs later.
  void bind(int index, const QString &text) {
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(statement_, index, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
  }
  void bind(int index, qint64 value) { sqlite3_bind_int64(statement_, index, value); }
  int step() { return sqlite3_step(statement_); }
  // SQLite's pointer holds only until the next step or the finalize, so the text is copied into a
  // QString here.
  QString text(int column) const {
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement_, column)),
                             sqlite3_column_bytes(statement_, column));
  }
  qint64 integer(int column) const { return sqlite3_column_int64(statement_, column); }

private:
  sqlite3_stmt *statement_ = nullptr;
  int result_ = SQLITE_ERROR;
};

// One inner array per word, in the order wordsFromJson reads back: "Hi" in a box at 3,4 of 10 by
// 12 becomes ["Hi",3,4,10,12].
QString wordsToJson(const std::vector<RecognizedWord> &words) {
  QJsonArray array;
  for (const RecognizedWord &word : words) {
    array.append(QJsonArray{word.text, word.box.x(), word.box.y(), word.box.width(), word.box.height()});
  }
  return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

// Text that is not a JSON array gives no words, and an entry that does not have exactly five
// elements is skipped, so a bad value costs words but not the capture's text.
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

// The low byte of an extended code is its primary code: SQLITE_IOERR_WRITE is 778, and 778 & 0xff
// is 10, SQLITE_IOERR. A new case must name a primary code, or it is never reached.
CaptureIndexStore::Write writeOf(int result) {
  switch (result & 0xff) {
  case SQLITE_OK:
  case SQLITE_DONE:
  case SQLITE_ROW:
    return CaptureIndexStore::Write::done;
  case SQLITE_FULL:
  case SQLITE_IOERR:
    // Compares the whole code, not the low byte: a failed write or sync counts as a full disk,
    // while other I/O errors, such as a failed read, are plain failures. This needs the extended
    // codes that prepareConnection turns on.
    return (result == SQLITE_FULL || result == SQLITE_IOERR_WRITE || result == SQLITE_IOERR_FSYNC)
               ? CaptureIndexStore::Write::diskFull
               : CaptureIndexStore::Write::failed;
  case SQLITE_CORRUPT:
  case SQLITE_NOTADB:
    return CaptureIndexStore::Write::corrupt;
  case SQLITE_BUSY:
  case SQLITE_LOCKED:
    return CaptureIndexStore::Write::busy;
  default:
    return CaptureIndexStore::Write::failed;
  }
}

bool isBroken(int result) {
  return (result & 0xff) == SQLITE_CORRUPT || (result & 0xff) == SQLITE_NOTADB;
}

// Runs every statement in `sql` in turn, drops their rows and stops at the first one that fails,
// whose code it returns.
int exec(sqlite3 *db, const char *sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// The index holds what the captures show, passwords included: only its owner may read it.
// The log files SQLite makes take the database file's mode. No descriptor of a file SQLite
// may hold open is opened and closed here: closing one drops the process's locks on it.
bool makePrivate(const QString &path) {
  const QByteArray file = QFile::encodeName(path);
  struct stat status {};
  // lstat looks at the link itself, so a symbolic link at `path` is seen as one and refused below
  // instead of being followed.
  if (::lstat(file.constData(), &status) != 0) {
    if (errno != ENOENT) {
      return false;
    }
    // The mode is given at creation, so the file is at no moment readable by others. O_EXCL fails
    // if something appeared at the path since the lstat. SQLite takes the empty file for a new
    // database.
    const int fd = ::open(file.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
      return false;
    }
    ::close(fd);
    return true;
  }
  if (S_ISLNK(status.st_mode)) {
    // openForWriting turns errno into its message when this function fails, so the refusal has to
    // leave a fitting value there.
    errno = ELOOP;
    return false;
  }
  if (::chmod(file.constData(), 0600) != 0) {
    return false;
  }
  // The log files may well not exist yet, so a failure here is ignored. prepareDatabase calls this
  // function again once write-ahead logging is on.
  for (const char *suffix : {"-wal", "-shm"}) {
    ::chmod((file + suffix).constData(), 0600);
  }
  return true;
}

// Reads the first column of the first row. With no row it returns SQLITE_DONE and leaves `value`
// as it was, so SQLITE_OK means that a value was stored.
int integer(sqlite3 *db, const char *sql, qint64 *value) {
  Statement statement(db, sql);
  if (!statement.ok()) {
    return statement.prepareResult();
  }
  const int result = statement.step();
  if (result == SQLITE_ROW) {
    *value = statement.integer(0);
    return SQLITE_OK;
  }
  return result;
}

// The whole file reads, page by page: SQLite's own check.
int checkPages(sqlite3 *db) {
  // The argument 1 ends the check at the first problem found.
  Statement check(db, "PRAGMA quick_check(1)");
  if (!check.ok()) {
    return check.prepareResult();
  }
  const int result = check.step();
  if (result != SQLITE_ROW) {
    return result;
  }
  // Damage is reported as text in an ordinary row, not as an error code. It is turned into
  // SQLITE_CORRUPT so that isBroken recognizes it.
  return check.text(0) == QLatin1String("ok") ? SQLITE_OK : SQLITE_CORRUPT;
}

// The full-text index agrees with the texts: FTS5's own check, which sees damage inside its
// blocks that the page check cannot.
int checkFullText(sqlite3 *db) {
  // Damage comes back as SQLITE_CORRUPT_VTAB, 267, whose low byte is 11, SQLITE_CORRUPT, so
  // isBroken covers it too.
  return exec(db, "INSERT INTO captures_text(captures_text) VALUES ('integrity-check')");
}

// The tables are there, in the current form.
int makeSchema(sqlite3 *db) {
  // A database just created has user_version 0 and so takes the same path as one in an older form.
  qint64 version = 0;
  int result = integer(db, "PRAGMA user_version", &version);
  if (result != SQLITE_OK) {
    return result;
  }
  if (version >= WordFolding::version) {
    // Each statement in `schema` says IF NOT EXISTS, so on a complete database this changes
    // nothing.
    return exec(db, schema);
  }
  // Takes the write lock at once, so another writer shows up as busy here, before anything has
  // changed. The tables, the rebuilt full-text table and the version number are committed
  // together: after a crash midway the old number still stands and the next opening does the work
  // again.
  result = exec(db, "BEGIN IMMEDIATE");
  if (result == SQLITE_OK) {
    // The triggers name captures_text before fullTextTable has made it. SQLite looks up the tables
    // in a trigger's body when it fires, and no capture is written in between.
    result = exec(db, schema);
  }
  if (result == SQLITE_OK) {
    result = exec(db, fullTextTable);
  }
  if (result == SQLITE_OK) {
    result = exec(db, QStringLiteral("PRAGMA user_version=%1").arg(WordFolding::version).toUtf8().constData());
  }
  if (result == SQLITE_OK) {
    result = exec(db, "COMMIT");
  }
  if (result != SQLITE_OK) {
    // `result` keeps the first failure. If BEGIN was what failed, there is no transaction and this
    // merely returns an error that is ignored.
    exec(db, "ROLLBACK");
  }
  return result;
}

// Each connection needs this before it touches captures_text, readers included: the "vistel"
// tokenizer is registered per connection, and without it SQLite cannot use the table. `wait` is in
// milliseconds.
int prepareConnection(sqlite3 *db, int wait) {
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, wait);
  return registerFoldingTokenizer(db);
}

// `db` is null when SQLite was not reached at all; then the general text for the code has to do.
// Otherwise the text is that of the connection's latest call, so ask before running anything else
// on it.
QString messageOf(sqlite3 *db, int result) {
  return db != nullptr ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(result));
}

} // namespace

QString SqliteCaptureIndex::defaultPath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/vistel/index.sqlite");
}

void SqliteCaptureIndex::removeDatabase(const QString &path) {
  // The log files go with the database: a write-ahead log left behind could be taken for that of a
  // new database at the same path.
  for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
    QFile::remove(path + suffix);
  }
}

void SqliteCaptureIndex::setAside(const QString &path) {
  // Kept for whoever wants to look at it; the index is built again from the captures.
  QFile::remove(path + QStringLiteral(".bad"));
  // QFile::rename does not overwrite, which is why the earlier .bad file had to go first. One
  // damaged database is kept, the latest.
  QFile::rename(path, path + QStringLiteral(".bad"));
  QFile::remove(path + QStringLiteral("-wal"));
  QFile::remove(path + QStringLiteral("-shm"));
}

// The order matters: the connection is set up first, the pages are checked before makeSchema
// writes to them, and the full-text check needs the table makeSchema provides. A broken result
// makes openForWriting set the whole file aside, so damage to the full-text index alone is
// repaired here first.
int SqliteCaptureIndex::prepareDatabase(sqlite3 *db, const QString &path, QString *repaired) {
  int result = prepareConnection(db, writerWait);
  if (result == SQLITE_OK) {
    // Deleted text is overwritten, not only unlinked: a redacted capture's words leave the file.
    result = exec(db, "PRAGMA secure_delete=ON; PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;");
  }
  if (result == SQLITE_OK) {
    result = checkPages(db);
  }
  if (result == SQLITE_OK) {
    result = makeSchema(db);
  }
  // Turning on write-ahead logging may have made the -wal and -shm files since the first call, so
  // their modes are set now.
  if (result == SQLITE_OK && !makePrivate(path)) {
    return SQLITE_CANTOPEN;
  }
  // Just a finding of damage leads to the repair. Another result of the full-text check, such as
  // busy, does not keep the index from opening.
  if (result != SQLITE_OK || !isBroken(checkFullText(db))) {
    return result;
  }
  // The texts are whole, only their index broke: a copy is kept aside, the index is made
  // again from the texts, and nothing needs to be read again.
  QFile::remove(path + QStringLiteral(".bad"));
  // VACUUM INTO accepts a target that is missing or empty. Making the empty file first gives the
  // copy its 0600 mode from the start. A copy that fails does not stop the repair.
  if (makePrivate(path + QStringLiteral(".bad"))) {
    Statement copy(db, "VACUUM INTO ?");
    if (copy.ok()) {
      copy.bind(1, path + QStringLiteral(".bad"));
      copy.step();
    }
  }
  // Throws away the full-text index and reads each text again from `captures`, its content table.
  result = exec(db, "INSERT INTO captures_text(captures_text) VALUES ('rebuild')");
  if (result == SQLITE_OK) {
    // If the index is still broken after the rebuild, this code goes back to openForWriting, which
    // then sets the file aside.
    result = checkFullText(db);
  }
  if (result == SQLITE_OK) {
    *repaired = QStringLiteral("the full-text index was damaged and was built again from the texts it keeps");
  }
  return result;
}

SqliteCaptureIndex::Opened SqliteCaptureIndex::openForWriting(const QString &path) {
  Opened opened;
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
    opened.problem = QStringLiteral("cannot create the folder of %1").arg(path);
    return opened;
  }
  // The second round exists for a damaged file. If the first ends in SQLITE_CORRUPT, the file is
  // renamed, the second round's makePrivate creates an empty one, and makeSchema finds version 0
  // and builds the tables. `problem` and `setAside` keep what the first round found, so a
  // successful result can carry both.
  for (int attempt = 0; attempt < 2; ++attempt) {
    sqlite3 *db = nullptr;
    int result = makePrivate(path) ? SQLITE_OK : SQLITE_CANTOPEN;
    if (result == SQLITE_OK) {
      // SQLITE_OPEN_CREATE is left out since makePrivate has made the file with its mode. With
      // NOMUTEX SQLite does no locking of its own on the connection, so two threads must not use
      // one index at the same time.
      result = sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                               SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW, nullptr);
    }
    QString repaired;
    if (result == SQLITE_OK) {
      result = prepareDatabase(db, path, &repaired);
    }
    // SQLite may fall back to reading only when it is not allowed to write, and still report
    // success. Without this test the first put would be the one to fail.
    if (result == SQLITE_OK && sqlite3_db_readonly(db, "main") == 1) {
      result = SQLITE_READONLY;
    }
    if (result == SQLITE_OK) {
      if (!repaired.isEmpty()) {
        qWarning().noquote() << "The capture index" << path << "was damaged:" << repaired
                             << "(a copy is kept as index.sqlite.bad)";
        opened.problem = repaired;
      }
      // From here the index owns the connection and closes it in its destructor. On the other
      // paths it is closed below.
      opened.index.reset(new SqliteCaptureIndex(db));
      return opened;
    }
    // A null `db` means that makePrivate failed, and errno tells why. The message is taken before
    // the close, which ends the connection it belongs to.
    opened.problem = result == SQLITE_CANTOPEN && db == nullptr ? QString::fromLocal8Bit(std::strerror(errno))
                                                                : messageOf(db, result);
    sqlite3_close_v2(db);
    // Damage alone justifies a new file. A busy or unwritable database still holds good data and
    // is left where it is.
    if (!isBroken(result) || attempt > 0) {
      return opened;
    }
    qWarning().noquote() << "The capture index" << path
                         << "is damaged (" + opened.problem + "); it is kept as index.sqlite.bad and built again";
    setAside(path);
    opened.setAside = true;
  }
  return opened;
}

// Neither checks the pages nor makes tables, so that a search starts fast and changes nothing.
// Damage shows up later, as the outcome of search().
SqliteCaptureIndex::Opened SqliteCaptureIndex::openReadOnly(const QString &path, int wait) {
  Opened opened;
  if (!QFileInfo::exists(path)) {
    opened.problem = QStringLiteral("no capture index at %1").arg(path);
    return opened;
  }
  sqlite3 *db = nullptr;
  int result =
      sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
  if (result == SQLITE_OK) {
    result = prepareConnection(db, wait);
  }
  if (result != SQLITE_OK) {
    opened.problem = messageOf(db, result);
    // SQLite usually hands out a connection even when opening fails, and it has to be closed all
    // the same.
    sqlite3_close_v2(db);
    return opened;
  }
  opened.index.reset(new SqliteCaptureIndex(db));
  return opened;
}

SqliteCaptureIndex::SqliteCaptureIndex(sqlite3 *db) : db_(db) {}

SqliteCaptureIndex::~SqliteCaptureIndex() {
  sqlite3_close_v2(db_);
}

// No value means that reading failed; an empty list means that the index holds no captures.
std::optional<std::vector<IndexedFile>> SqliteCaptureIndex::files() {
  std::vector<IndexedFile> files;
  Statement select(db_, "SELECT path, size, modified, captured FROM captures");
  if (!select.ok()) {
    return std::nullopt;
  }
  int step = SQLITE_ROW;
  while ((step = select.step()) == SQLITE_ROW) {
    files.push_back({select.text(0), select.integer(1), select.integer(2), select.integer(3)});
  }
  // An error halfway drops the files read so far, so that a partial list is not taken for the
  // whole index.
  if (step != SQLITE_DONE) {
    return std::nullopt;
  }
  return files;
}

// `statements` returns the SQLite code of its last step, and SQLITE_OK or SQLITE_DONE lets the
// changes be committed. Its Statement objects end with it, so they are finalized before the
// COMMIT.
CaptureIndexStore::Write SqliteCaptureIndex::inTransaction(const std::function<int()> &statements) {
  int result = exec(db_, "BEGIN IMMEDIATE");
  if (result == SQLITE_OK) {
    result = statements();
    if (result == SQLITE_OK || result == SQLITE_DONE) {
      // The commit can fail too, for instance on a full disk, so its code replaces that of the
      // statements.
      result = exec(db_, "COMMIT");
    }
  }
  if (result != SQLITE_OK && result != SQLITE_DONE) {
    exec(db_, "ROLLBACK");
    // Uses the text for the code, since the ROLLBACK just run has replaced the connection's own
    // last message.
    qWarning().noquote() << "Capture index: could not write:" << QString::fromUtf8(sqlite3_errstr(result));
  }
  return writeOf(result);
}

// Call it after the commit, since a checkpoint cannot run inside a write transaction. The change
// is already stored by then, so a failure here is logged and does not alter the Write that the
// caller returns.
void SqliteCaptureIndex::purge() {
  // The full-text table keeps a replaced text in its older blocks until they are merged:
  // merged now, the freed pages are zeroed (secure_delete) and the log is emptied.
  const int merged = exec(db_, "INSERT INTO captures_text(captures_text) VALUES ('optimize')");
  const int emptied = exec(db_, "PRAGMA wal_checkpoint(TRUNCATE)");
  if (merged != SQLITE_OK || emptied != SQLITE_OK) {
    qWarning().noquote() << "Capture index: a replaced text stays in the file until the next change:"
                         << QString::fromUtf8(sqlite3_errstr(merged != SQLITE_OK ? merged : emptied));
  }
}

// Adds a capture or replaces the one at the same path. The old text is read first, because the
// costly purge is needed just when a text really goes: the same text with a new modification time
// leaves `replaced` false.
CaptureIndexStore::Write SqliteCaptureIndex::put(const IndexedFile &file, const IndexedText &text) {
  bool replaced = false;
  const Write result = inTransaction([&] {
    Statement old(db_, "SELECT text FROM captures WHERE path = ?");
    if (!old.ok()) {
      return old.prepareResult();
    }
    old.bind(1, file.path);
    const int found = old.step();
    if (found == SQLITE_ROW) {
      replaced = old.text(0) != text.text;
    } else if (found != SQLITE_DONE) {
      return found;
    }
    // DO UPDATE keeps the row and its id, to which the full-text entry is tied, and fires
    // captures_changed. INSERT OR REPLACE would delete the old row, by default without firing
    // captures_removed, and leave its words in the full-text index.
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
  if (result == Write::done && replaced) {
    purge();
  }
  return result;
}

// The text and words stay with the row, so nothing has to be recognized again. `from` and
// `to.path` must differ, since the row at the target is deleted first. A `from` that is not in the
// index still answers done.
CaptureIndexStore::Write SqliteCaptureIndex::move(const QString &from, const IndexedFile &to) {
  bool dropped = false;
  const Write result = inTransaction([&] {
    // `path` is UNIQUE: a row already at the target would make the update fail.
    Statement clear(db_, "DELETE FROM captures WHERE path = ?");
    if (!clear.ok()) {
      return clear.prepareResult();
    }
    clear.bind(1, to.path);
    if (const int cleared = clear.step(); cleared != SQLITE_DONE) {
      return cleared;
    }
    // Read before the update runs, which sets the count anew. It is above 0 when a capture at the
    // target was overwritten, and its text then has to be purged.
    dropped = sqlite3_changes(db_) > 0;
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
  if (result == Write::done && dropped) {
    purge();
  }
  return result;
}

// A path that is not in the index counts as done, and nothing is purged for it.
CaptureIndexStore::Write SqliteCaptureIndex::remove(const QString &path) {
  bool dropped = false;
  const Write result = inTransaction([&] {
    Statement erase(db_, "DELETE FROM captures WHERE path = ?");
    if (!erase.ok()) {
      return erase.prepareResult();
    }
    erase.bind(1, path);
    const int erased = erase.step();
    dropped = sqlite3_changes(db_) > 0;
    return erased;
  });
  if (result == Write::done && dropped) {
    purge();
  }
  return result;
}

namespace {

// Call it right after the failing step: the message is the connection's latest. In search() the
// result is built before `end` runs its COMMIT, so it still describes the failure.
SearchResults failure(sqlite3 *db, int result) {
  SearchResults results;
  switch (result & 0xff) {
  case SQLITE_BUSY:
  case SQLITE_LOCKED:
    results.outcome = SearchResults::Outcome::busy;
    break;
  case SQLITE_CORRUPT:
  case SQLITE_NOTADB:
    results.outcome = SearchResults::Outcome::damaged;
    break;
  default:
    results.outcome = SearchResults::Outcome::failed;
  }
  results.problem = messageOf(db, result);
  return results;
}

} // namespace

SearchResults SqliteCaptureIndex::search(const QString &ftsExpression, int limit, bool withText) {
  SearchResults results;
  if (ftsExpression.isEmpty()) {
    // An empty expression is a syntax error to FTS5. It is answered here as no matches, without
    // touching the database.
    return results;
  }
  // One read transaction: the count and the matches agree.
  if (const int begun = exec(db_, "BEGIN"); begun != SQLITE_OK) {
    return failure(db_, begun);
  }
  // Ends the transaction on every way out. It is declared before the statements and so destroyed
  // after them, when they are already finalized.
  struct End {
    sqlite3 *db;
    ~End() { exec(db, "COMMIT"); }
  } end{db_};
  {
    // Counts all matches, whatever the limit: with 120 matches and a limit of 50, `total` is 120
    // and `hits` holds 50.
    Statement count(db_, "SELECT count(*) FROM captures_text WHERE captures_text MATCH ?1");
    if (!count.ok()) {
      return failure(db_, count.prepareResult());
    }
    count.bind(1, ftsExpression);
    const int counted = count.step();
    // A count gives one row even when nothing matches, so any other code is an error, such as a
    // malformed expression.
    if (counted != SQLITE_ROW) {
      return failure(db_, counted);
    }
    results.total = static_cast<int>(count.integer(0));
  }
  // The newest matches are picked first from the time index; only they get their text cut
  // around the words found, which costs far more than the match itself.
  // The time index holds the path too, so the newest matches are found without reading a
  // single capture's row.
  const char *newest = "SELECT path, captured, '' FROM captures INDEXED BY captures_newest "
                       "WHERE id IN (SELECT rowid FROM captures_text WHERE captures_text MATCH ?1) "
                       "ORDER BY captured DESC, path LIMIT ?2";
  // The inner query picks the ids, the outer one makes snippets of up to 16 tokens for them,
  // without marks around the words found. MATCH is repeated outside because snippet() works on the
  // rows of a full-text query, and the order because IN does not keep it.
  const char *newestWithText = "SELECT c.path, c.captured, snippet(captures_text, 0, '', '', '…', 16) "
                               "FROM captures_text JOIN captures c ON c.id = captures_text.rowid "
                               "WHERE captures_text MATCH ?1 AND captures_text.rowid IN ("
                               "  SELECT id FROM captures INDEXED BY captures_newest "
                               "  WHERE id IN (SELECT rowid FROM captures_text WHERE captures_text MATCH ?1) "
                               "  ORDER BY captured DESC, path LIMIT ?2) "
                               "ORDER BY c.captured DESC, c.path";
  Statement select(db_, withText ? newestWithText : newest);
  if (!select.ok()) {
    return failure(db_, select.prepareResult());
  }
  select.bind(1, ftsExpression);
  // SQLite reads a negative limit as no limit.
  select.bind(2, static_cast<qint64>(limit));
  int step = SQLITE_ROW;
  while ((step = select.step()) == SQLITE_ROW) {
    results.hits.push_back({select.text(0), select.integer(1), select.text(2)});
  }
  if (step != SQLITE_DONE) {
    // The hits gathered so far are dropped; the caller gets the failure alone.
    return failure(db_, step);
  }
  return results;
}

// No value stands both for a path that is not in the index and for a failed read.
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
