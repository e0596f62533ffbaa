// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "history/CaptureIndexer.h"

#include "platform/CaptureFiles.h"
#include "platform/FolderWatch.h"
#include "platform/VisionService.h"
#include "platform/WorkQueue.h"
#include "platform/Workspace.h"
#include "settings/Settings.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QtDebug>
#include <algorithm>
#include <cmath>

namespace {

// Captures of the same moment fall back to the path, larger first, so files with different paths
// get a fixed order.
bool newerFirst(const IndexedFile &a, const IndexedFile &b) {
  return a.captured != b.captured ? a.captured > b.captured : a.path > b.path;
}

// Only direct children count. The slash added to `folder` keeps "/a/shots2/x.png" out of
// "/a/shots", and the second test rejects "/a/shots/old/x.png". `folder` must come without a
// trailing slash, as saveFolder() returns it.
bool inFolder(const QString &path, const QString &folder) {
  return path.startsWith(folder + QLatin1Char('/')) && !path.mid(folder.size() + 1).contains(QLatin1Char('/'));
}

QString joinedLines(const VisionObservations &observations) {
  QStringList lines;
  for (const auto &line : observations.textLines) {
    if (line) {
      lines << *line;
    }
  }
  // The contents of codes follow the text lines, so a search finds them like any other text.
  for (const auto &code : observations.codes) {
    if (code) {
      lines << *code;
    }
  }
  return lines.join(QLatin1Char('\n'));
}

} // namespace

CaptureIndexer::CaptureIndexer(Services services, Settings &settings, std::function<bool()> captureRunning)
    : services_(services), settings_(settings), captureRunning_(std::move(captureRunning)),
      generation_(std::make_shared<int>(0)) {
  connect(&settings_, &Settings::changed, this, &CaptureIndexer::applySettings);
}

CaptureIndexer::~CaptureIndexer() {
  // Answers already on their way compare this number, or find it gone, before they touch the
  // indexer.
  ++*generation_;
  for (const WorkItemRef &item : {wake_, folderQuiet_}) {
    if (item) {
      item->cancel();
    }
  }
  stopHoldWatch();
  // The reader is not owned here, so a hold left on would outlast the indexer that asked for it.
  if (held_) {
    services_.reader.setHeld(false);
  }
  if (!watchedFolder_.isEmpty()) {
    services_.folderWatch.watch({}, {});
  }
  release();
}

CaptureIndexer::ReadingHold::ReadingHold(CaptureIndexer &indexer) : indexer_(indexer) {
  // Holds are counted because several may live at once. With two alive, the end of the first
  // leaves the reader held and the end of the second lets it go, unless a capture is running
  // during a reading.
  ++indexer_.holds_;
  indexer_.updateHold();
}

CaptureIndexer::ReadingHold::~ReadingHold() {
  --indexer_.holds_;
  indexer_.updateHold();
}

// A running capture matters only while a file is being read; a ReadingHold counts at any time. The
// reader is told only when the result changes, so this can be called as often as the hold watch
// does.
void CaptureIndexer::updateHold() {
  const bool held = holds_ > 0 || (reading_ && captureRunning_ && captureRunning_());
  if (held != held_) {
    held_ = held;
    services_.reader.setHeld(held);
  }
}

void CaptureIndexer::stopHoldWatch() {
  if (holdWatch_) {
    holdWatch_->cancel();
    holdWatch_.reset();
  }
}

// Only the last part of the path is matched, and a counter is allowed: "Vistel 2024-03-05 at
// 14.07.09 (2).png" gives 14:07:09 local time on that day, in milliseconds since the epoch. Digits
// that form no real date, such as month 13, pass the pattern but fail isValid(), and `modified` is
// used.
qint64 CaptureIndexer::captureTime(const QString &path, qint64 modified) {
  static const QRegularExpression pattern(
      QStringLiteral(R"(^Vistel (\d{4}-\d{2}-\d{2} at \d{2}\.\d{2}\.\d{2})(?: \(\d+\))?\.(?:png|jpe?g)$)"),
      QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch match = pattern.match(path.mid(path.lastIndexOf(QLatin1Char('/')) + 1));
  if (match.hasMatch()) {
    const QDateTime when = QDateTime::fromString(match.captured(1), QStringLiteral("yyyy-MM-dd 'at' HH.mm.ss"));
    if (when.isValid()) {
      return when.toMSecsSinceEpoch();
    }
  }
  return modified;
}

// Pure comparison without side effects. An unknown path is fresh, a known path with another size
// or time is read again, and an equal one needs nothing. `stored` must hold only records of the
// scanned folder, since a record absent from `onDisk` counts as gone.
CaptureIndexer::Plan CaptureIndexer::plan(const std::vector<IndexedFile> &onDisk,
                                          const std::vector<IndexedFile> &stored) {
  Plan plan;
  QHash<QString, IndexedFile> storedByPath;
  for (const IndexedFile &file : stored) {
    storedByPath.insert(file.path, file);
  }
  QSet<QString> onDiskPaths;
  std::vector<IndexedFile> fresh;
  for (const IndexedFile &file : onDisk) {
    onDiskPaths.insert(file.path);
    const auto known = storedByPath.constFind(file.path);
    if (known == storedByPath.constEnd()) {
      fresh.push_back(file);
    } else if (known->size != file.size || known->modified != file.modified) {
      plan.toRead.push_back(file);
    }
  }
  // A record whose file is gone while a new file of the same size and time appeared was
  // renamed: its text goes with it.
  std::vector<IndexedFile> gone;
  for (const IndexedFile &file : stored) {
    if (!onDiskPaths.contains(file.path)) {
      gone.push_back(file);
    }
  }
  // With several candidates of equal size and time, sorting makes the pairing independent of the
  // order the store returned.
  std::sort(gone.begin(), gone.end(), [](const IndexedFile &a, const IndexedFile &b) { return a.path < b.path; });
  for (const IndexedFile &old : gone) {
    const auto renamed = std::find_if(fresh.begin(), fresh.end(), [&](const IndexedFile &file) {
      return file.size == old.size && file.modified == old.modified;
    });
    if (renamed != fresh.end()) {
      plan.moves.emplace_back(old.path, *renamed);
      // Each new file can take over one record only. If a.png and c.png are gone and b.png matches
      // both, a.png moves to b.png and c.png is removed.
      fresh.erase(renamed);
    } else {
      plan.toRemove.push_back(old.path);
    }
  }
  plan.toRead.insert(plan.toRead.end(), fresh.begin(), fresh.end());
  std::sort(plan.toRead.begin(), plan.toRead.end(), newerFirst);
  return plan;
}

// Turns "~/Shots/" with the home "/home/u" into "/home/u/Shots". Other forms, such as "~name/x",
// stay as they are. The result is compared as a string with the scanned and watched folders and
// used as a prefix by inFolder(), so trailing slashes go, except for the root itself.
QString CaptureIndexer::saveFolder() const {
  QString path = settings_.saveFolderPath();
  if (path == QLatin1String("~") || path.startsWith(QLatin1String("~/"))) {
    path = services_.workspace.homePath() + path.mid(1);
  }
  while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) {
    path.chop(1);
  }
  return path;
}

// The caller must have checked `store_`, as `job` dereferences it. The task keeps its own
// reference, so a release() meanwhile cannot close the store under it. `job` runs on the work
// queue and must not touch the indexer's members; `answer` runs on the main queue and may. An
// answer of an older generation is dropped silently, so whoever raises the generation must also
// clear the flags that answer would have cleared.
template <class Answer>
void CaptureIndexer::onStore(std::function<Answer(CaptureIndexStore &)> job, std::function<void(Answer)> answer) {
  const std::weak_ptr<int> generation = generation_;
  const int current = *generation_;
  MainQueue &mainQueue = services_.mainQueue;
  services_.work.run(
      [store = store_, job = std::move(job), answer = std::move(answer), generation, current, &mainQueue]() mutable {
        Answer result = job(*store);
        mainQueue.postFromAnyThread([answer = std::move(answer), result = std::move(result), generation, current] {
          const std::shared_ptr<int> alive = generation.lock();
          if (alive && *alive == current) {
            answer(result);
          }
        });
      });
}

void CaptureIndexer::release() {
  // The last connection closes on the work queue: closing may write the log back.
  if (store_) {
    services_.work.run([store = std::move(store_)]() mutable { store.reset(); });
    store_.reset();
  }
}

void CaptureIndexer::start() {
  // `enabled_` is a copy of the setting, which lets applySettings() tell a switch on or off from
  // any other change.
  enabled_ = settings_.indexCaptures();
  if (!enabled_) {
    return;
  }
  // Files copied in are seen even while the index cannot be opened.
  watchFolder(saveFolder());
  open();
}

void CaptureIndexer::open() {
  // `opening_` covers the time between the request and its answer, when `store_` is still null, so
  // a second call does not open the index twice.
  if (store_ || opening_ || !enabled_) {
    return;
  }
  opening_ = true;
  // Damage that the checks at opening do not see, found twice in a row: the file goes aside.
  const bool setAside = damages_ > 1;
  const std::weak_ptr<int> generation = generation_;
  const int current = *generation_;
  MainQueue &mainQueue = services_.mainQueue;
  CaptureIndexDatabase &database = services_.database;
  // `this` is only passed through the work queue; it is used on the main queue, after the
  // generation has been checked. `setAside` was worked out beforehand because `damages_` belongs
  // to the main thread.
  services_.work.run([&database, &mainQueue, setAside, generation, current, this] {
    if (setAside) {
      database.setAside();
    }
    QString problem;
    std::shared_ptr<CaptureIndexStore> store = database.openForWriting(&problem);
    mainQueue.postFromAnyThread([store = std::move(store), problem, generation, current, this]() mutable {
      const std::shared_ptr<int> alive = generation.lock();
      if (alive && *alive == current) {
        opened(std::move(store), problem);
      }
    });
  });
}

void CaptureIndexer::opened(std::shared_ptr<CaptureIndexStore> store, const QString &problem) {
  opening_ = false;
  if (!store) {
    // Most likely a full disk, a read-only file or a folder not there yet: look again later.
    problem_ = problem;
    pause(diskWait);
    return;
  }
  store_ = std::move(store);
  // After damage the message stays until a text has been written, as opening alone does not prove
  // the repair.
  if (damages_ == 0) {
    problem_.clear();
  }
  Q_EMIT progressChanged();
  // A text read before the store was lost is still in `unwritten_` and goes in now without a
  // second reading. The rescan then finds what changed while there was no store.
  write();
  rescan();
}

void CaptureIndexer::applySettings() {
  if (settings_.indexCaptures() == enabled_) {
    // Captures saved to a new folder are found there.
    if (enabled_ && saveFolder() != scannedFolder_) {
      rescan();
    }
    return;
  }
  if (settings_.indexCaptures()) {
    start();
    Q_EMIT progressChanged();
    return;
  }
  // Stopping comes first: it hands the store over for closing before the removal is queued. The
  // removal captures the database and not the indexer, which may be gone when it runs.
  stop();
  CaptureIndexDatabase &database = services_.database;
  services_.work.run([&database] { database.remove(); });
}

void CaptureIndexer::stop() {
  enabled_ = false;
  // From here on, answers of running jobs and of the reader are ignored. The flags and the file
  // being read are therefore reset by hand below; otherwise a later start() would wait for answers
  // that no longer count.
  ++*generation_;
  for (WorkItemRef *item : {&wake_, &folderQuiet_}) {
    if (*item) {
      (*item)->cancel();
      item->reset();
    }
  }
  pending_.clear();
  reading_.reset();
  unwritten_.reset();
  stopHoldWatch();
  // With `reading_` empty, only a living ReadingHold can still keep the reader held.
  updateHold();
  watchFolder({});
  opening_ = scanning_ = writing_ = rescanWanted_ = pausedForDisk_ = false;
  problem_.clear();
  release();
  progress_ = {};
  Q_EMIT progressChanged();
}

void CaptureIndexer::watchFolder(const QString &folder) {
  // Both start() and rescan() call this, so an unchanged folder must cost nothing. The folder is
  // remembered even if watching fails, which also keeps the message below from being repeated at
  // each rescan.
  if (folder == watchedFolder_) {
    return;
  }
  watchedFolder_ = folder;
  if (!services_.folderWatch.watch(folder, [this] { folderChanged(); }) && !folder.isEmpty()) {
    qInfo("Capture index: the save folder cannot be watched; captures copied there are found at the next start");
  }
}

// Each change restarts the wait: changes at 0, 0.3 and 0.6 s lead to one rescan at 1.1 s.
void CaptureIndexer::folderChanged() {
  // A copy of many files is one look at the folder, once it is quiet.
  if (folderQuiet_) {
    folderQuiet_->cancel();
  }
  folderQuiet_ = services_.mainQueue.postAfter(folderSettle, [this] {
    folderQuiet_.reset();
    rescan();
  });
}

void CaptureIndexer::rescan() {
  if (!enabled_) {
    return;
  }
  // A request that cannot run now is remembered, not lost: scanned(), written() and resume() look
  // at `rescanWanted_`, and opened() rescans in any case.
  if (!store_ || scanning_ || pausedForDisk_) {
    rescanWanted_ = true;
    return;
  }
  // Cleared before the scan starts, so a change reported during the scan sets it again and
  // scanned() runs another one.
  rescanWanted_ = false;
  scanning_ = true;
  const QString folder = saveFolder();
  scannedFolder_ = folder;
  watchFolder(folder);
  struct Scan {
    std::vector<IndexedFile> toRead;
    CaptureIndexStore::Write result = CaptureIndexStore::Write::done;
  };
  CaptureFiles &files = services_.files;
  onStore<Scan>(
      [folder, &files](CaptureIndexStore &store) {
        Scan scan;
        std::vector<IndexedFile> onDisk = files.picturesIn(folder);
        for (IndexedFile &file : onDisk) {
          file.captured = captureTime(file.path, file.modified);
        }
        // No list is not an empty list: taking it for one would read the whole folder again. It is
        // reported as busy, and the scan is tried later.
        const std::optional<std::vector<IndexedFile>> recorded = store.files();
        if (!recorded) {
          scan.result = CaptureIndexStore::Write::busy;
          return scan;
        }
        std::vector<IndexedFile> stored;
        for (const IndexedFile &file : *recorded) {
          // Only records of this folder go to plan(), which would otherwise take those of other
          // folders for gone and remove them.
          if (inFolder(file.path, folder)) {
            stored.push_back(file);
          } else if (!files.stamp(file.path)) {
            // Kept while the file lives in a folder the captures were once saved to.
            store.remove(file.path);
          }
        }
        const Plan work = plan(onDisk, stored);
        // The first failed change ends the scan with nothing to read. Changes already made need no
        // undoing, because the next scan compares against the store as it then is.
        for (const auto &[from, to] : work.moves) {
          if ((scan.result = store.move(from, to)) != CaptureIndexStore::Write::done) {
            return scan;
          }
        }
        for (const QString &path : work.toRemove) {
          if ((scan.result = store.remove(path)) != CaptureIndexStore::Write::done) {
            return scan;
          }
        }
        scan.toRead = work.toRead;
        return scan;
      },
      [this](const Scan &scan) { scanned(scan.toRead, scan.result); });
}

void CaptureIndexer::scanned(const std::vector<IndexedFile> &toRead, CaptureIndexStore::Write result) {
  scanning_ = false;
  if (result != CaptureIndexStore::Write::done) {
    // Set before failed(), so that resume() repeats the scan after the pause.
    rescanWanted_ = true;
    failed(result);
    return;
  }
  if (!problem_.isEmpty() && damages_ == 0) {
    problem_.clear();
    Q_EMIT progressChanged();
  }
  retryDelay_ = firstRetry;
  queue(toRead);
  if (rescanWanted_) {
    rescan();
  }
}

// Spares a rescan when the app itself wrote the file. Captures saved outside the save folder are
// ignored, and so is a file that gives no stamp.
void CaptureIndexer::fileSaved(const QString &path) {
  if (!enabled_ || !inFolder(path, saveFolder())) {
    return;
  }
  std::optional<IndexedFile> file = services_.files.stamp(path);
  if (!file) {
    return;
  }
  file->captured = captureTime(file->path, file->modified);
  queue({*file});
}

void CaptureIndexer::damageFound() {
  if (enabled_ && store_ && !opening_) {
    failed(CaptureIndexStore::Write::corrupt);
  }
}

void CaptureIndexer::queue(std::vector<IndexedFile> files) {
  int added = 0;
  for (IndexedFile &file : files) {
    // The text waiting to be written is compared by its whole record, not by path alone, so a file
    // changed since it was read is queued again.
    if ((reading_ && reading_->path == file.path) || (unwritten_ && unwritten_->first == file)) {
      continue;
    }
    const auto queued = std::find_if(pending_.begin(), pending_.end(),
                                     [&](const IndexedFile &other) { return other.path == file.path; });
    // A file still waiting takes the newer stamp in place and is not counted twice in the
    // progress.
    if (queued != pending_.end()) {
      *queued = file;
      continue;
    }
    pending_.push_back(file);
    ++added;
  }
  if (added == 0) {
    return;
  }
  std::sort(pending_.begin(), pending_.end(), newerFirst);
  if (progress_.total == 0) {
    progress_ = {0, 0};
  }
  // The total grows while work goes on: two files added at 1 of 3 make it 1 of 5.
  progress_.total += added;
  Q_EMIT progressChanged();
  scheduleNext(0);
}

// At most one timer exists. One already set keeps its time, and during a pause `wake_` is the
// timer that ends the pause, so it must not be replaced.
void CaptureIndexer::scheduleNext(double delay) {
  if (wake_ || reading_ || pausedForDisk_) {
    return;
  }
  wake_ = services_.mainQueue.postAfter(delay, [this] {
    wake_.reset();
    readNext();
  });
}

// Reading and writing take turns: nothing is read while a text is unwritten, so at most one waits
// in memory however long the index refuses it. Returning here sets no timer.
void CaptureIndexer::readNext() {
  if (!enabled_ || reading_ || writing_ || unwritten_ || pending_.empty() || !store_) {
    return;
  }
  // While a capture runs nothing is taken from the queue; this looks again every second.
  if (captureRunning_ && captureRunning_()) {
    scheduleNext(captureWait);
    return;
  }
  reading_ = pending_.front();
  pending_.pop_front();
  // A capture may also start during the reading. The watch notices within about 0.1 s and holds
  // the reader until it ends.
  holdWatch_ = services_.mainQueue.repeatEvery(holdCheck, [this] { updateHold(); });
  const std::weak_ptr<int> generation = generation_;
  const int current = *generation_;
  MainQueue &mainQueue = services_.mainQueue;
  const IndexedFile file = *reading_;
  services_.reader.recognizeFile(
      file.path, [this, generation, current, file, &mainQueue](std::optional<VisionObservations> observations) {
        // The answer may come on another thread, so the members are touched only after the hop to
        // the main queue.
        mainQueue.postFromAnyThread([this, generation, current, file, observations = std::move(observations)] {
          const std::shared_ptr<int> alive = generation.lock();
          if (!alive || *alive != current) {
            return;
          }
          finished(file, observations);
        });
      });
}

void CaptureIndexer::finished(const IndexedFile &file, const std::optional<VisionObservations> &observations) {
  // Cleared before updateHold(), which would otherwise still count a running capture and keep the
  // reader held.
  reading_.reset();
  stopHoldWatch();
  updateHold();
  // A file that cannot be read is recorded without text, so it is not read at every start.
  IndexedText text;
  if (observations) {
    text = {joinedLines(*observations), observations->words};
  }
  // Kept here until written() sees success, so a failed write is repeated without reading the
  // picture again.
  unwritten_.emplace(file, std::move(text));
  write();
}

void CaptureIndexer::write() {
  if (!unwritten_ || writing_ || !store_) {
    return;
  }
  writing_ = true;
  // Copies, because the job runs on another thread while `unwritten_` stays in place for a retry.
  const IndexedFile file = unwritten_->first;
  const IndexedText text = unwritten_->second;
  onStore<CaptureIndexStore::Write>([file, text](CaptureIndexStore &store) { return store.put(file, text); },
                                    [this, file](CaptureIndexStore::Write result) {
                                      writing_ = false;
                                      written(file, result);
                                    });
}

void CaptureIndexer::written(const IndexedFile &file, CaptureIndexStore::Write result) {
  if (result != CaptureIndexStore::Write::done) {
    failed(result);
    return;
  }
  // Only a text written proves the index whole again.
  retryDelay_ = firstRetry;
  damages_ = 0;
  problem_.clear();
  unwritten_.reset();
  ++progress_.done;
  Q_EMIT indexed(file.path);
  // With three files the progress goes 1 of 3, 2 of 3, then back to 0 of 0, which means idle.
  if (pending_.empty()) {
    progress_ = {};
  }
  Q_EMIT progressChanged();
  // The folder changed while writing could not go on: look at it now.
  if (rescanWanted_) {
    rescan();
  }
  scheduleNext(0);
}

// Each failure ends in a pause whose end calls resume(). Busy or failed writes wait 0.5, 1, 2, 4,
// 8, 16, 32 and then 60 s, until a success resets the delay. Damage in a row waits 0, 2, 4, 8, 16,
// 32 and then 60 s.
void CaptureIndexer::failed(CaptureIndexStore::Write result) {
  switch (result) {
  case CaptureIndexStore::Write::done:
    return;
  case CaptureIndexStore::Write::diskFull:
    qWarning("Capture index: the disk is full; indexing pauses and tries again in a minute");
    problem_ = tr("the disk is full");
    pause(diskWait);
    return;
  case CaptureIndexStore::Write::busy:
  case CaptureIndexStore::Write::failed:
    problem_ =
        result == CaptureIndexStore::Write::busy ? tr("another program holds it locked") : tr("it cannot be written");
    qWarning("Capture index: could not write; trying again in %.1f s", retryDelay_);
    pause(retryDelay_);
    retryDelay_ = std::min(retryDelay_ * 2, diskWait);
    return;
  case CaptureIndexStore::Write::corrupt: {
    // Opening again checks the file whole: a broken full-text index is made again from the
    // texts, a broken file is set aside and the index built anew from the folder.
    ++damages_;
    problem_ = tr("it is damaged and is being repaired");
    release();
    // The reader's answer is dropped along with those of the old store, so the file being read
    // goes back to the front of the queue below. It is pushed directly, as queue() would count it
    // a second time. `unwritten_` is kept and written once the index is open again.
    ++*generation_;
    scanning_ = writing_ = opening_ = false;
    rescanWanted_ = true;
    if (reading_) {
      pending_.push_front(*reading_);
      reading_.reset();
      stopHoldWatch();
      updateHold();
    }
    // At once the first time; then with growing waits, never in a busy loop.
    pause(damages_ == 1 ? 0 : std::min(std::pow(2.0, damages_ - 1), diskWait));
    return;
  }
  }
}

void CaptureIndexer::pause(double seconds) {
  // Set for each kind of wait after a failure, not only for a full disk. It holds back rescans and
  // new readings.
  pausedForDisk_ = true;
  if (wake_) {
    wake_->cancel();
  }
  wake_ = services_.mainQueue.postAfter(seconds, [this] {
    wake_.reset();
    resume();
  });
  Q_EMIT progressChanged();
}

// Takes only the first step that is due, since each step leads on to the next: opening writes and
// rescans, and a successful write starts a wanted rescan and the next reading.
void CaptureIndexer::resume() {
  pausedForDisk_ = false;
  if (!store_) {
    open();
  } else if (unwritten_) {
    write();
  } else if (rescanWanted_) {
    rescan();
  } else {
    scheduleNext(0);
  }
}
