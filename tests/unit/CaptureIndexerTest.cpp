// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The index's bookkeeping: the real SQLite index in a temporary folder, files and the
// recognizer faked, time on the virtual clock.
#include "history/CaptureIndexer.h"
#include "QtPrinters.h"
#include "fake/FakeDesktop.h"
#include "hotkeys/HotKeyManager.h"
#include "platform/linux/SqliteCaptureIndex.h"
#include "platform/linux/SqliteIndexDatabase.h"
#include "settings/Settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

// Runs CaptureIndexer through starts, restarts and faults. On start it compares the capture folder
// with the stored records, then hands the recognizer one file at a time, and each answer is
// written before the next file is asked for. Tests play the recognizer by calling finishFile(),
// then run the queue so that the indexer can act on the answer. What was stored is read back
// through a separate read-only connection, so only committed data counts. Destroying the indexer
// and making another on the same path stands for restarting the program.
const QString folder = QStringLiteral("/home/user/Pictures/Vistel");

// A modification time of 0 means "same as the capture time". The capture time is read from the
// name, so the text passed in must follow the pattern of a capture's name.
IndexedFile capture(const char *time, qint64 size = 1000, qint64 modified = 0) {
  const QString name = QStringLiteral("Vistel %1.png").arg(QString::fromLatin1(time));
  const qint64 captured = CaptureIndexer::captureTime(name, 0);
  return {folder + QLatin1Char('/') + name, size, modified != 0 ? modified : captured, captured};
}

// Splits the text into lines but reports only its first word, with a fixed rectangle. "Text of
// a.png" yields the single word "Text", which is enough to check that words and positions are
// stored.
VisionObservations reading(const QString &text) {
  VisionObservations observations;
  for (const QString &line : text.split(QLatin1Char('\n'))) {
    observations.textLines.emplace_back(line);
  }
  observations.words = {{text.section(QLatin1Char(' '), 0, 0), QRect(10, 20, 30, 12)}};
  return observations;
}

// The real database, counting how often it is opened for writing.
class CountedDatabase : public CaptureIndexDatabase {
public:
  explicit CountedDatabase(const QString &path) : real_(path) {}
  std::unique_ptr<CaptureIndexStore> openForWriting(QString *problem) override {
    // Counted before the attempt, so failed openings count as well. The check for a busy loop
    // depends on that.
    ++opened;
    return real_.openForWriting(problem);
  }
  std::unique_ptr<CaptureIndexStore> openForReading(QString *problem) override { return real_.openForReading(problem); }
  void setAside() override { real_.setAside(); }
  void remove() override { real_.remove(); }
  int opened = 0;

private:
  SqliteIndexDatabase real_;
};

// Another program's connection to the index.
class OtherConnection {
public:
  explicit OtherConnection(const QString &path) { sqlite3_open(QFile::encodeName(path).constData(), &db_); }
  // Closing also rolls back a transaction left open, which is how the lock test lets go of its
  // lock.
  ~OtherConnection() { sqlite3_close(db_); }
  // A copy would close the same handle a second time.
  OtherConnection(const OtherConnection &) = delete;
  OtherConnection &operator=(const OtherConnection &) = delete;
  // Accepts several statements separated by semicolons and returns the result code of the first
  // that fails, or SQLITE_OK.
  int run(const char *sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

private:
  sqlite3 *db_ = nullptr;
};

class CaptureIndexerTest : public ::testing::Test {
protected:
  // The path lies in a subfolder that does not exist yet, so the indexer has to create it.
  // databasePath is declared before database because database is built from it.
  CaptureIndexerTest()
      : hotKeys(fake.hotKeys), settings(fake.preferences, fake.loginItem, hotKeys, fake.eventMonitor, fake.sound),
        databasePath(folderForIndex.filePath(QStringLiteral("vistel/index.sqlite"))), database(databasePath) {}

  // Takes the database as an argument so that a test can pass a counting or a fake one. The
  // callback reads captureRunning at each call, so a test can switch it while the indexer lives.
  std::unique_ptr<CaptureIndexer> makeIndexer(CaptureIndexDatabase &db) {
    return std::make_unique<CaptureIndexer>(CaptureIndexer::Services{fake.queue, fake.backgroundVision,
                                                                     fake.captureFiles, fake.workspace, db,
                                                                     fake.indexWork, fake.folderWatch},
                                            settings, [this] { return captureRunning; });
  }
  // Running the queue lets the work begun by start() proceed to the first reading.
  std::unique_ptr<CaptureIndexer> startIndexer() {
    auto indexer = makeIndexer(database);
    indexer->start();
    fake.queue.runPending();
    return indexer;
  }
  // Answers every file the indexer asks about with `text` of its name, in order.
  QStringList answerAll() {
    QStringList asked;
    // Each pass may bring a new request, because the indexer asks for the next file only after an
    // answer. The loop ends when it asks for nothing more.
    while (fake.backgroundVision.pendingFileCount() > 0) {
      // The oldest unanswered request. With 3 files asked for in total and 1 pending, this is
      // index 3 - 1 = 2.
      const QString path =
          fake.backgroundVision.files.at(fake.backgroundVision.files.size() - fake.backgroundVision.pendingFileCount());
      asked << path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
      fake.backgroundVision.finishFile(reading(QStringLiteral("Text of ") + asked.last()));
      fake.queue.runPending();
    }
    return asked;
  }
  // Sorted by path, so that tests can compare without regard to the order of the records. Without
  // a readable database the result is empty.
  std::vector<IndexedFile> stored() {
    auto opened = SqliteCaptureIndex::openReadOnly(databasePath);
    if (!opened.index) {
      return {};
    }
    auto files = opened.index->files().value_or(std::vector<IndexedFile>());
    std::sort(files.begin(), files.end(), [](const auto &a, const auto &b) { return a.path < b.path; });
    return files;
  }
  // Call this only while the database exists, as the opened index is used directly.
  std::optional<IndexedText> textOf(const IndexedFile &file) {
    return SqliteCaptureIndex::openReadOnly(databasePath).index->textOf(file.path);
  }

  FakeDesktop fake;
  HotKeyManager hotKeys;
  Settings settings;
  QTemporaryDir folderForIndex;
  QString databasePath;
  CountedDatabase database;
  bool captureRunning = false;
  // Three consecutive days. The date is part of the name, so order by path is also order by time.
  const IndexedFile monday = capture("2024-03-04 at 09.00.00");
  const IndexedFile tuesday = capture("2024-03-05 at 09.00.00");
  const IndexedFile wednesday = capture("2024-03-06 at 09.00.00");
};

TEST_F(CaptureIndexerTest, TheFirstStartReadsEveryCaptureNewestFirstOneAtATime) {
  // Listed out of order, so newest first can only come from the capture times.
  fake.captureFiles.files = {monday, wednesday, tuesday};
  auto indexer = startIndexer();
  EXPECT_EQ(fake.backgroundVision.pendingFileCount(), 1U);
  // None of three done yet. Once all are read, the progress returns to its default value.
  EXPECT_EQ(indexer->progress(), (CaptureIndexer::Progress{0, 3}));
  EXPECT_EQ(answerAll(), QStringList({QStringLiteral("Vistel 2024-03-06 at 09.00.00.png"),
                                      QStringLiteral("Vistel 2024-03-05 at 09.00.00.png"),
                                      QStringLiteral("Vistel 2024-03-04 at 09.00.00.png")}));
  EXPECT_EQ(indexer->progress(), CaptureIndexer::Progress());
  EXPECT_EQ(stored(), (std::vector<IndexedFile>{monday, tuesday, wednesday}));
  const auto text = textOf(tuesday);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text, QStringLiteral("Text of Vistel 2024-03-05 at 09.00.00.png"));
  EXPECT_EQ(text->words, (std::vector<RecognizedWord>{{QStringLiteral("Text"), QRect(10, 20, 30, 12)}}));
}

TEST_F(CaptureIndexerTest, ALaterStartHandlesOnlyNewChangedRemovedAndRenamedFiles) {
  const IndexedFile gone = capture("2024-03-01 at 09.00.00");
  // Has a size of its own, which keeps it apart from the other captures when a rename is matched.
  const IndexedFile renamedFrom = capture("2024-03-02 at 09.00.00", 777);
  fake.captureFiles.files = {monday, tuesday, gone, renamedFrom};
  auto first = startIndexer();
  answerAll();
  // Ends the first run before the folder changes, so the differences must be found by comparison
  // at the next start.
  first.reset();
  const auto renamedText = textOf(renamedFrom);
  ASSERT_TRUE(renamedText);

  IndexedFile changed = tuesday;
  changed.size = 2000;
  changed.modified += 5000;
  IndexedFile renamedTo = renamedFrom;
  renamedTo.path = folder + QStringLiteral("/Receipt.png");
  // The new name tells no time, so the capture time falls back to the modification time. For these
  // files the two are equal.
  renamedTo.captured = renamedTo.modified;
  fake.captureFiles.files = {monday, changed, wednesday, renamedTo};
  fake.backgroundVision.files.clear();
  auto indexer = startIndexer();
  // Only the new and the changed file are read. Monday is unchanged, and the renamed file keeps
  // its text, as the last check shows.
  EXPECT_EQ(answerAll(), QStringList({QStringLiteral("Vistel 2024-03-06 at 09.00.00.png"),
                                      QStringLiteral("Vistel 2024-03-05 at 09.00.00.png")}));
  std::vector<IndexedFile> expected{renamedTo, monday, changed, wednesday};
  std::sort(expected.begin(), expected.end(), [](const auto &a, const auto &b) { return a.path < b.path; });
  // The deleted capture is gone from the index, and the renamed one appears under its new path
  // only.
  EXPECT_EQ(stored(), expected);
  EXPECT_EQ(textOf(renamedTo), renamedText);
}

TEST_F(CaptureIndexerTest, ACrashBetweenReadingAndWritingReadsOnlyThatCaptureAgain) {
  fake.captureFiles.files = {monday, tuesday};
  {
    auto indexer = startIndexer();
    // This answers for Tuesday, because the newest capture is read first.
    ASSERT_TRUE(fake.backgroundVision.finishFile(reading(QStringLiteral("first"))));
    fake.queue.runPending();
    // The program ends while the second capture is being read.
  }
  // The indexer that asked no longer exists. The late answer must neither reach it nor be stored.
  fake.backgroundVision.finishFile(reading(QStringLiteral("too late")));
  fake.queue.runPending();
  EXPECT_EQ(stored(), (std::vector<IndexedFile>{tuesday}));
  fake.backgroundVision.files.clear();
  auto indexer = startIndexer();
  // Tuesday was written before the end, so only Monday is left to read.
  EXPECT_EQ(answerAll(), QStringList({QStringLiteral("Vistel 2024-03-04 at 09.00.00.png")}));
  EXPECT_EQ(stored(), (std::vector<IndexedFile>{monday, tuesday}));
}

TEST_F(CaptureIndexerTest, ACorruptDatabaseIsSetAsideAndBuiltAgain) {
  fake.captureFiles.files = {monday};
  // No indexer has run yet, so the folder for the broken file has to be made here.
  ASSERT_TRUE(QDir().mkpath(QFileInfo(databasePath).absolutePath()));
  QFile broken(databasePath);
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  // Large enough to be more than an empty file, and without the header that SQLite expects.
  broken.write(QByteArray(8192, 'x'));
  broken.close();
  auto indexer = startIndexer();
  EXPECT_EQ(answerAll(), QStringList({QStringLiteral("Vistel 2024-03-04 at 09.00.00.png")}));
  EXPECT_EQ(stored(), (std::vector<IndexedFile>{monday}));
  // The damaged file is moved and not overwritten, and its bytes must be unchanged.
  QFile kept(databasePath + QStringLiteral(".bad"));
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), QByteArray(8192, 'x'));
}

TEST_F(CaptureIndexerTest, CommittedWritesSurviveACrashThroughTheWriteAheadLog) {
  // Uses the index directly, without an indexer, so that the writer can be kept open while its
  // files are copied.
  auto opened = SqliteCaptureIndex::openForWriting(databasePath);
  ASSERT_TRUE(opened.index);
  ASSERT_EQ(opened.index->put(monday, {QStringLiteral("Rechnung"), {}}), CaptureIndexStore::Write::done);
  // What a crash leaves on disk: the files as they are while the writer is still open.
  QTemporaryDir after;
  const QString copy = after.filePath(QStringLiteral("index.sqlite"));
  // Recent commits may so far exist only in the -wal file, so the main file alone could lack the
  // record. SQLite rebuilds its shared-memory file by itself, so that one is not copied.
  for (const QString &suffix : {QString(), QStringLiteral("-wal")}) {
    ASSERT_TRUE(QFile::copy(databasePath + suffix, copy + suffix));
  }
  auto reopened = SqliteCaptureIndex::openForWriting(copy);
  ASSERT_TRUE(reopened.index);
  // Leftovers of a crash are recovered in place and must not be taken for damage.
  EXPECT_FALSE(reopened.setAside);
  EXPECT_EQ(reopened.index->files(), (std::vector<IndexedFile>{monday}));
}

TEST_F(CaptureIndexerTest, AFullDiskPausesIndexingAndLosesNoCapture) {
  // A fake database, because a full disk has to strike at one chosen write.
  FakeIndexDatabase full;
  fake.captureFiles.files = {monday, tuesday};
  auto indexer = makeIndexer(full);
  indexer->start();
  fake.queue.runPending();
  // Affects one write: the retry below succeeds without the test resetting anything.
  full.state->nextWrite = CaptureIndexStore::Write::diskFull;
  ASSERT_TRUE(fake.backgroundVision.finishFile(reading(QStringLiteral("Tuesday"))));
  fake.queue.runPending();
  EXPECT_TRUE(indexer->isPausedForDisk());
  // Stops one second before the retry is due and finds that no reading has started during the
  // pause. The next second reaches it.
  fake.queue.advance(CaptureIndexer::diskWait - 1);
  EXPECT_EQ(fake.backgroundVision.pendingFileCount(), 0U);
  fake.queue.advance(1);
  // The text that could not be written is written first, without reading it again, then
  // the next capture is read.
  EXPECT_EQ(full.state->records.size(), 1);
  // Tuesday's text was kept in memory and is stored by now, so only Monday is asked for.
  EXPECT_EQ(answerAll(), QStringList({QStringLiteral("Vistel 2024-03-04 at 09.00.00.png")}));
  EXPECT_EQ(full.state->records.size(), 2);
  EXPECT_FALSE(indexer->isPausedForDisk());
}

TEST_F(CaptureIndexerTest, NothingIsReadWhileACaptureRuns) {
  fake.captureFiles.files = {monday};
  captureRunning = true;
  auto indexer = startIndexer();
  // Several waits in a row, which shows that the indexer keeps waiting and does not give up or
  // start after the first.
  fake.queue.advance(5 * CaptureIndexer::captureWait);
  EXPECT_EQ(fake.backgroundVision.pendingFileCount(), 0U);
  captureRunning = false;
  // The indexer is not told that the capture has ended. It finds out at its next check, at most
  // one captureWait later.
  fake.queue.advance(CaptureIndexer::captureWait);
  EXPECT_EQ(fake.backgroundVision.pendingFileCount(), 1U);
}

TEST_F(CaptureIndexerTest, AReadingUnderWayWaitsWhileACaptureRunsOrIsSaved) {
  fake.captureFiles.files = {monday, tuesday};
  auto indexer = startIndexer();
  ASSERT_EQ(fake.backgroundVision.pendingFileCount(), 1U);
  captureRunning = true;
  // A capture is noticed by checking at intervals, so the hold takes effect only after one
  // interval.
  fake.queue.advance(CaptureIndexer::holdCheck);
  EXPECT_EQ(fake.backgroundVision.held, std::vector<bool>({true}));
  {
    // The picture is written as the selection ends: the reading goes on once it is.
    const CaptureIndexer::ReadingHold saving(*indexer);
    // The capture is over, but the hold object still exists. The record stays at one entry, so the
    // reading was not released in between, and repeating the same state adds nothing.
    captureRunning = false;
    fake.queue.advance(CaptureIndexer::holdCheck);
    EXPECT_EQ(fake.backgroundVision.held, std::vector<bool>({true}));
  }
  // Destroying the hold releases the reading at once, without waiting for the next check.
  EXPECT_EQ(fake.backgroundVision.held, std::vector<bool>({true, false}));
  {
    const CaptureIndexer::ReadingHold saving(*indexer);
    // The hold works on its own too, immediately and without a capture running.
    EXPECT_EQ(fake.backgroundVision.held, std::vector<bool>({true, false, true}));
  }
  EXPECT_EQ(fake.backgroundVision.held, std::vector<bool>({true, false, true, false}));
  // A capture between readings holds nothing: the next reading simply waits to start.
  answerAll();
  // With nothing left to read there is nothing to hold, so the record stays at its four entries.
  captureRunning = true;
  fake.queue.advance(5 * CaptureIndexer::holdCheck);
  EXPECT_EQ(fake.backgroundVision.held.size(), 4U);
}

TEST_F(CaptureIndexerTest, ASavedCaptureIsReadNext) {
  fake.captureFiles.files = {monday};
  auto indexer = startIndexer();
  fake.captureFiles.files.push_back(wednesday);
  // The file was added to the folder listing first, as it would be on disk by the time it is
  // reported.
  indexer->fileSaved(wednesday.path);
  // Outside the capture folder, so it must be ignored; it appears neither among the readings nor
  // in the index.
  indexer->fileSaved(QStringLiteral("/elsewhere/Vistel 2024-03-07 at 09.00.00.png"));
  // Monday's reading was already under way and is finished first, although the saved capture is
  // newer.
  EXPECT_EQ(answerAll(), QStringList({QStringLiteral("Vistel 2024-03-04 at 09.00.00.png"),
                                      QStringLiteral("Vistel 2024-03-06 at 09.00.00.png")}));
  EXPECT_EQ(stored().size(), 2U);
}

TEST_F(CaptureIndexerTest, AnUnreadableFileIsRecordedWithoutTextAndNotReadAgain) {
  fake.captureFiles.files = {monday};
  auto first = startIndexer();
  // An answer without observations means that the file could not be read.
  ASSERT_TRUE(fake.backgroundVision.finishFile(std::nullopt));
  fake.queue.runPending();
  first.reset();
  // The record exists and its text is empty. That is what tells the next start that this file has
  // been dealt with.
  EXPECT_EQ(textOf(monday), IndexedText());
  fake.backgroundVision.files.clear();
  auto indexer = startIndexer();
  EXPECT_EQ(fake.backgroundVision.pendingFileCount(), 0U);
}

TEST_F(CaptureIndexerTest, TurningIndexingOffStopsAndRemovesTheDatabaseTurningItOnBuildsItAgain) {
  fake.captureFiles.files = {monday, tuesday};
  auto indexer = startIndexer();
  // Switched off while the first reading is still pending.
  settings.setIndexCaptures(false);
  // The file is gone as soon as the setting changes, before the queue runs.
  EXPECT_FALSE(QFile::exists(databasePath));
  EXPECT_FALSE(indexer->isOn());
  // The answer to the pending reading arrives after the removal and must not bring the database
  // back.
  fake.backgroundVision.finishFile(reading(QStringLiteral("late")));
  fake.queue.runPending();
  EXPECT_FALSE(QFile::exists(databasePath));
  EXPECT_EQ(fake.backgroundVision.pendingFileCount(), 0U);
  settings.setIndexCaptures(true);
  fake.queue.runPending();
  // Nothing of the first run is left, so both captures are read again.
  EXPECT_EQ(answerAll().size(), 2);
  EXPECT_EQ(stored().size(), 2U);
}

// Each fault strikes once two captures are indexed, while a third is copied into the folder.
// None makes the indexer spin, none loses a capture, and each heals once its cause is gone.
TEST_F(CaptureIndexerTest, IndexFaultsAreToldTriedAgainAndHealedWithoutABusyLoop) {
  struct Fault {
    const char *name;
    // Takes the owning pointer by reference because the read-only case has to destroy the indexer
    // and put another in its place.
    std::function<void(std::unique_ptr<CaptureIndexer> &)> harm;
    std::function<void()> mend;
    int mostOpens;       // while the fault lasts two simulated minutes
    bool told;           // the indexer says why it cannot write
    bool deletesTuesday; // the fault is a capture deleted
  };
  std::unique_ptr<OtherConnection> other;
  QString mount;
  // Points at the database of the current round. The faults are defined before the loop, while
  // each round makes a database of its own.
  CountedDatabase *current = nullptr;
  const Fault faults[] = {
      {"damaged full-text blocks",
       [&](std::unique_ptr<CaptureIndexer> &indexer) {
         other = std::make_unique<OtherConnection>(databasePath);
         // Random bytes of equal length damage the contents of the search index while the database
         // file remains well formed. Opening it therefore raises no alarm, and the damage has to
         // be reported.
         ASSERT_EQ(other->run("UPDATE captures_text_data SET block = randomblob(length(block)) WHERE id > 10"),
                   SQLITE_OK);
         other.reset();
         // What a search meeting the damage reports.
         indexer->damageFound();
       },
       [] {}, 3, false, false},
      {"an exclusive lock held by another connection",
       [&](std::unique_ptr<CaptureIndexer> &) {
         other = std::make_unique<OtherConnection>(databasePath);
         // The update matches no row. The transaction is left open on purpose and holds its lock
         // until the connection is closed by mend.
         ASSERT_EQ(other->run("BEGIN EXCLUSIVE; UPDATE captures SET size = size WHERE 0;"), SQLITE_OK);
       },
       [&]() { other.reset(); }, 1, true, false},
      {"a read-only file",
       [&](std::unique_ptr<CaptureIndexer> &indexer) {
         // A file system cannot be made read-only while a file on it is open for writing, so the
         // indexer has to go first.
         indexer.reset();
         ASSERT_EQ(::mount("none", qPrintable(mount), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
         indexer = makeIndexer(*current);
         indexer->start();
         fake.queue.runPending();
       },
       [&]() { ASSERT_EQ(::mount("none", qPrintable(mount), nullptr, MS_REMOUNT, nullptr), 0); }, 4, true, false},
      {"a deleted capture",
       [&](std::unique_ptr<CaptureIndexer> &) { fake.captureFiles.files.erase(fake.captureFiles.files.begin() + 1); },
       [] {}, 1, false, true},
  };
  for (const Fault &fault : faults) {
    SCOPED_TRACE(fault.name);
    QTemporaryDir home;
    // stored() and the direct connections use this member, so it must follow the database of the
    // current round.
    databasePath = home.filePath(QStringLiteral("vistel/index.sqlite"));
    if (QString(fault.name) == QLatin1String("a read-only file")) {
      // A file system of its own that can be made read-only; root is needed for that.
      mount = home.filePath(QStringLiteral("vistel"));
      ASSERT_TRUE(QDir().mkpath(mount));
      // Without root, or if mounting fails, only this fault is skipped and the remaining ones
      // still run.
      if (::geteuid() != 0 || ::mount("tmpfs", qPrintable(mount), "tmpfs", 0, "size=4m") != 0) {
        std::printf("skipped: mounting a file system needs root\n");
        continue;
      }
    }
    CountedDatabase counted(databasePath);
    current = &counted;
    // Cleared for each round, so that the count at the end covers this fault alone.
    fake.backgroundVision.files.clear();
    fake.captureFiles.files = {monday, tuesday};
    auto indexer = makeIndexer(counted);
    indexer->start();
    fake.queue.runPending();
    answerAll();
    ASSERT_EQ(stored().size(), 2U);

    fault.harm(indexer);
    // Taken after the harm is done, so openings made while setting up the fault, such as that of
    // the replacement indexer, do not count.
    const int opensBefore = counted.opened;
    // A copy into the folder, seen by its watch.
    fake.captureFiles.files.push_back(wednesday);
    ASSERT_TRUE(fake.folderWatch.changed);
    fake.folderWatch.changed();
    // A change in the folder is not acted on at once; the indexer first lets it settle for this
    // long.
    fake.queue.advance(CaptureIndexer::folderSettle);
    answerAll();
    // Two simulated minutes in steps of one second, answering readings as they come. Small steps
    // let every retry run and be counted.
    for (int second = 0; second < 120; ++second) {
      fake.queue.advance(1);
      answerAll();
    }
    EXPECT_LE(counted.opened - opensBefore, fault.mostOpens) << "the index is opened again and again";
    // A problem is reported only where writing stays impossible. Damage that the indexer repairs
    // itself and a deleted capture stay silent.
    EXPECT_EQ(!indexer->problem().isEmpty(), fault.told) << indexer->problem().toStdString();

    fault.mend();
    // Once the cause is gone, one full wait must be enough for the next retry to succeed.
    fake.queue.advance(CaptureIndexer::diskWait);
    answerAll();
    EXPECT_TRUE(indexer->problem().isEmpty()) << indexer->problem().toStdString();
    const std::vector<IndexedFile> expected = fault.deletesTuesday
                                                  ? std::vector<IndexedFile>{monday, wednesday}
                                                  : std::vector<IndexedFile>{monday, tuesday, wednesday};
    EXPECT_EQ(stored(), expected);
    // A copy kept aside is as private as the index.
    const QFileInfo kept(databasePath + QStringLiteral(".bad"));
    // The mask covers the read, write and execute bits of group and others, so only the owner may
    // have access. Not every fault leaves such a copy, hence the check that it exists.
    EXPECT_TRUE(!kept.exists() || (kept.permissions() & 0x0077) == QFile::Permissions());
    // Each capture was read once: the texts outlive the fault.
    EXPECT_EQ(fake.backgroundVision.files.size(), 3U);
    auto reader = SqliteCaptureIndex::openReadOnly(databasePath);
    ASSERT_TRUE(reader.index);
    // A prefix search. Every answer given above starts with "Text", so each indexed capture must
    // be found, which also shows that the full-text part works again.
    const SearchResults found = reader.index->search(QStringLiteral("\"text\"*"), 10, false);
    EXPECT_EQ(found.outcome, SearchResults::Outcome::found) << found.problem.toStdString();
    EXPECT_EQ(found.total, static_cast<int>(expected.size()));
    // Both connections must be closed before unmounting, since a file system with open files is
    // busy.
    reader.index.reset();
    indexer.reset();
    if (!mount.isEmpty()) {
      ::umount(qPrintable(mount));
      mount.clear();
    }
  }
}

// Tests the comparison by itself, without files or a database. Each expected plan lists the files
// to read, then the paths to remove, then the renames as an old path with the new file.
TEST(CaptureIndexerPlan, ComparesTheFolderWithTheIndex) {
  // Uses one time for both modification and capture, so a changed time alters both.
  auto file = [](const char *name, qint64 size, qint64 time) {
    return IndexedFile{QStringLiteral("/f/") + QString::fromLatin1(name), size, time, time};
  };
  const struct {
    const char *name;
    std::vector<IndexedFile> onDisk;
    std::vector<IndexedFile> stored;
    CaptureIndexer::Plan expected;
  } cases[] = {
      {"same", {file("a.png", 1, 10)}, {file("a.png", 1, 10)}, {}},
      {"new newest first",
       {file("a.png", 1, 10), file("b.png", 1, 30), file("c.png", 1, 20)},
       {},
       {{file("b.png", 1, 30), file("c.png", 1, 20), file("a.png", 1, 10)}, {}, {}}},
      {"changed size", {file("a.png", 2, 10)}, {file("a.png", 1, 10)}, {{file("a.png", 2, 10)}, {}, {}}},
      {"changed time", {file("a.png", 1, 11)}, {file("a.png", 1, 10)}, {{file("a.png", 1, 11)}, {}, {}}},
      {"removed", {}, {file("a.png", 1, 10)}, {{}, {QStringLiteral("/f/a.png")}, {}}},
      {"renamed",
       {file("b.png", 1, 10)},
       {file("a.png", 1, 10)},
       {{}, {}, {{QStringLiteral("/f/a.png"), file("b.png", 1, 10)}}}},
      {"removed and a different new one",
       {file("b.png", 2, 10)},
       {file("a.png", 1, 10)},
       {{file("b.png", 2, 10)}, {QStringLiteral("/f/a.png")}, {}}},
  };
  // A missing path and a new one with equal size and time count as a rename and need no reading.
  // In the last case the sizes are 1 and 2, so the old path is removed and the new file is read.
  for (const auto &c : cases) {
    EXPECT_EQ(CaptureIndexer::plan(c.onDisk, c.stored), c.expected) << c.name;
  }
}

TEST(CaptureIndexerPlan, TheCaptureTimeComesFromTheNameWhereItTellsIt) {
  const qint64 modified = 123456;
  // Built in local time, as the names of captures are.
  const qint64 named = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)).toMSecsSinceEpoch();
  EXPECT_EQ(CaptureIndexer::captureTime(QStringLiteral("/x/Vistel 2024-03-05 at 14.07.09.png"), modified), named);
  // Neither the number added to a taken name nor the extension affects the time.
  EXPECT_EQ(CaptureIndexer::captureTime(QStringLiteral("/x/Vistel 2024-03-05 at 14.07.09 (2).jpg"), modified), named);
  EXPECT_EQ(CaptureIndexer::captureTime(QStringLiteral("/x/Receipt.png"), modified), modified);
  // Has the form of a capture's name but no valid date: there is no month 13. The modification
  // time is used, as for a name without any time.
  EXPECT_EQ(CaptureIndexer::captureTime(QStringLiteral("/x/Vistel 2024-13-45 at 99.07.09.png"), modified), modified);
}

} // namespace
