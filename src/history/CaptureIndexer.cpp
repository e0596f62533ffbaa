// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "history/CaptureIndexer.h"

#include "platform/CaptureFiles.h"
#include "platform/VisionService.h"
#include "platform/Workspace.h"
#include "settings/Settings.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QtDebug>
#include <algorithm>

namespace {

// Equal times fall back to the path, so the order does not depend on how the files were listed.
bool newerFirst(const IndexedFile &a, const IndexedFile &b) {
  return a.captured != b.captured ? a.captured > b.captured : a.path > b.path;
}

// Accepts direct children only: for "/a", "/a/b.png" passes, "/a/c/b.png" and "/ab/c.png" do not.
// `folder` must come without a slash at its end, which saveFolder() sees to.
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
  // The contents of codes follow the text lines, so a search finds them too.
  for (const auto &code : observations.codes) {
    if (code) {
      lines << *code;
    }
  }
  return lines.join(QLatin1Char('\n'));
}

} // namespace

// generation_ has its one lasting owner here; a reading's answer carries a weak reference, which
// expires with the indexer. Settings are followed from now on, so a change that finds indexing on
// can open the index even before start() is called.
CaptureIndexer::CaptureIndexer(Services services, Settings &settings, OpenStore open, RemoveStore remove,
                               std::function<bool()> captureRunning)
    : services_(services), settings_(settings), open_(std::move(open)), remove_(std::move(remove)),
      captureRunning_(std::move(captureRunning)), generation_(std::make_shared<int>(0)) {
  connect(&settings_, &Settings::changed, this, &CaptureIndexer::applySettings);
}

// The timers' callbacks use this object, so they are cancelled first. A held reader is let go, as
// it belongs to someone else and would otherwise stay held.
CaptureIndexer::~CaptureIndexer() {
  if (wake_) {
    wake_->cancel();
  }
  stopHoldWatch();
  if (held_) {
    services_.reader.setHeld(false);
  }
}

// Holds are counted, so they may overlap, and the reader goes on only after the last one ends. A
// hold must not outlive its indexer, whose count it lowers when destroyed.
CaptureIndexer::ReadingHold::ReadingHold(CaptureIndexer &indexer) : indexer_(indexer) {
  ++indexer_.holds_;
  indexer_.updateHold();
}

CaptureIndexer::ReadingHold::~ReadingHold() {
  --indexer_.holds_;
  indexer_.updateHold();
}

void CaptureIndexer::updateHold() {
  // A running capture counts only while a file is being read; a ReadingHold counts even when the
  // reader is idle, so a reading started meanwhile waits too. The reader is told only of changes.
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

qint64 CaptureIndexer::captureTime(const QString &path, qint64 modified) {
  // The optional " (2)" is a number added to the name, so "Vistel 2024-03-05 at 14.07.09 (2).jpg"
  // also gives 14:07:09 on that day, in local time.
  static const QRegularExpression pattern(
      QStringLiteral(R"(^Vistel (\d{4}-\d{2}-\d{2} at \d{2}\.\d{2}\.\d{2})(?: \(\d+\))?\.(?:png|jpe?g)$)"),
      QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch match = pattern.match(path.mid(path.lastIndexOf(QLatin1Char('/')) + 1));
  if (match.hasMatch()) {
    const QDateTime when = QDateTime::fromString(match.captured(1), QStringLiteral("yyyy-MM-dd 'at' HH.mm.ss"));
    // Digits can fit the pattern and still be no date, such as month 13; the modification time is
    // used then.
    if (when.isValid()) {
      return when.toMSecsSinceEpoch();
    }
  }
  return modified;
}

// Sorts paths into three groups: on both sides (read again if size or modification time differs),
// only on disk (fresh), only in the index (gone). Gone records are then paired with fresh files to
// find the renamed ones, and fresh files left without a partner are read.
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
  // A fixed order makes the pairing repeatable when several records share a size and time.
  std::sort(gone.begin(), gone.end(), [](const IndexedFile &a, const IndexedFile &b) { return a.path < b.path; });
  for (const IndexedFile &old : gone) {
    // If a.png (size 10, time 5) is gone and b.png (size 10, time 5) is fresh, the record moves to
    // b.png and nothing is read.
    const auto renamed = std::find_if(fresh.begin(), fresh.end(), [&](const IndexedFile &file) {
      return file.size == old.size && file.modified == old.modified;
    });
    if (renamed != fresh.end()) {
      plan.moves.emplace_back(old.path, *renamed);
      // Taken out, so that one new file cannot receive the text of two old records.
      fresh.erase(renamed);
    } else {
      plan.toRemove.push_back(old.path);
    }
  }
  plan.toRead.insert(plan.toRead.end(), fresh.begin(), fresh.end());
  std::sort(plan.toRead.begin(), plan.toRead.end(), newerFirst);
  return plan;
}

QString CaptureIndexer::saveFolder() const {
  QString path = settings_.saveFolderPath();
  if (path == QLatin1String("~") || path.startsWith(QLatin1String("~/"))) {
    // mid(1) drops only the tilde, so "~/Pictures" keeps its slash after the home path.
    path = services_.workspace.homePath() + path.mid(1);
  }
  // inFolder() adds its own slash, so those at the end must go; a lone "/" is left as it is.
  while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) {
    path.chop(1);
  }
  return path;
}

void CaptureIndexer::start() {
  // Read afresh on each call, since start() also runs after a wait for the disk and after a
  // corrupt index; indexing turned off in the meantime ends the retries. It is set before the
  // store is opened, so applySettings() compares with the user's choice even if opening fails.
  enabled_ = settings_.indexCaptures();
  if (!enabled_) {
    return;
  }
  if (!ensureStore()) {
    return;
  }
  rescan();
}

bool CaptureIndexer::ensureStore() {
  if (store_) {
    return true;
  }
  store_ = open_();
  if (!store_) {
    // Most likely a full disk or a folder not there yet: look again later.
    pausedForDisk_ = true;
    if (wake_) {
      wake_->cancel();
    }
    wake_ = services_.mainQueue.postAfter(diskWait, [this] {
      // Both are cleared before start(), because scheduleNext() does nothing while either is set
      // and the files found would not be read.
      wake_.reset();
      pausedForDisk_ = false;
      start();
    });
    return false;
  }
  return true;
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
    return;
  }
  // The store must be closed before its files are removed.
  stop();
  remove_();
}

void CaptureIndexer::stop() {
  enabled_ = false;
  // The reader is not called off, so the answer of a reading under way still arrives; the raised
  // number makes readNext's callback drop it.
  ++*generation_;
  if (wake_) {
    wake_->cancel();
    wake_.reset();
  }
  pending_.clear();
  reading_.reset();
  stopHoldWatch();
  // Comes after reading_ is cleared, so a running capture no longer holds the reader.
  updateHold();
  pausedForDisk_ = false;
  store_.reset();
  progress_ = {};
  Q_EMIT progressChanged();
}

void CaptureIndexer::rescan() {
  if (!enabled_ || !store_) {
    return;
  }
  const QString folder = saveFolder();
  // Remembered so that applySettings() rescans only when the folder really changed.
  scannedFolder_ = folder;
  std::vector<IndexedFile> onDisk = services_.files.picturesIn(folder);
  for (IndexedFile &file : onDisk) {
    file.captured = captureTime(file.path, file.modified);
  }
  std::vector<IndexedFile> stored;
  for (const IndexedFile &file : store_->files()) {
    // Only records of this folder go into the comparison; those of an earlier folder would look
    // gone to plan() and lose their text.
    if (inFolder(file.path, folder)) {
      stored.push_back(file);
    } else if (!services_.files.stamp(file.path)) {
      // Kept while the file lives in a folder the captures were once saved to.
      store_->remove(file.path);
    }
  }
  const Plan work = plan(onDisk, stored);
  for (const auto &[from, to] : work.moves) {
    // After a false the store may already be closed, so nothing more may be written in this pass.
    if (!written(store_->move(from, to))) {
      return;
    }
  }
  for (const QString &path : work.toRemove) {
    if (!written(store_->remove(path))) {
      return;
    }
  }
  queue(work.toRead);
}

void CaptureIndexer::fileSaved(const QString &path) {
  if (!enabled_ || !inFolder(path, saveFolder())) {
    return;
  }
  // The file may be gone again by now; then there is nothing to queue.
  std::optional<IndexedFile> file = services_.files.stamp(path);
  if (!file) {
    return;
  }
  file->captured = captureTime(file->path, file->modified);
  queue({*file});
}

// Keeps each path in the queue at most once. Only paths that were not waiting raise the total, and
// if there are none, neither a signal nor a wake follows.
void CaptureIndexer::queue(std::vector<IndexedFile> files) {
  int added = 0;
  for (IndexedFile &file : files) {
    if (reading_ && reading_->path == file.path) {
      continue;
    }
    // A file already waiting takes the newer size and time, so the record written later matches
    // what is on disk.
    const auto queued = std::find_if(pending_.begin(), pending_.end(),
                                     [&](const IndexedFile &other) { return other.path == file.path; });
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
  // Sorting the whole queue lets a capture just saved pass an older backlog.
  std::sort(pending_.begin(), pending_.end(), newerFirst);
  if (progress_.total == 0) {
    progress_ = {0, 0};
  }
  // The total grows during a run: 3 of 10 with two new files becomes 3 of 12.
  progress_.total += added;
  Q_EMIT progressChanged();
  scheduleNext(0);
}

void CaptureIndexer::scheduleNext(double delay) {
  // One wake or one reading at a time. A disk pause has its own wake, which calls here again once
  // it is over.
  if (wake_ || reading_ || pausedForDisk_) {
    return;
  }
  wake_ = services_.mainQueue.postAfter(delay, [this] {
    // Cleared before readNext(), which may schedule another wake; with wake_ still set that call
    // would do nothing and reading would stop.
    wake_.reset();
    readNext();
  });
}

void CaptureIndexer::readNext() {
  if (!enabled_ || reading_ || pending_.empty() || !store_) {
    return;
  }
  // The file stays in the queue and the question is asked again after captureWait.
  if (captureRunning_ && captureRunning_()) {
    scheduleNext(captureWait);
    return;
  }
  reading_ = pending_.front();
  pending_.pop_front();
  // A capture can also start in the middle of a reading; this regular check then holds the reader,
  // and releases it when the capture ends.
  holdWatch_ = services_.mainQueue.repeatEvery(holdCheck, [this] { updateHold(); });
  const std::weak_ptr<int> generation = generation_;
  const int current = *generation_;
  // The answer may come on another thread, and after the indexer is gone. Its callback therefore
  // uses only captured values and posts to the main queue, where the generation is checked before
  // any member is touched.
  MainQueue &mainQueue = services_.mainQueue;
  const IndexedFile file = *reading_;
  services_.reader.recognizeFile(
      file.path, [this, generation, current, file, &mainQueue](std::optional<VisionObservations> observations) {
        mainQueue.postFromAnyThread([this, generation, current, file, observations = std::move(observations)] {
          // No lock means the indexer was destroyed; another number means it was stopped or its
          // index dropped since.
          const std::shared_ptr<int> alive = generation.lock();
          if (!alive || *alive != current) {
            return;
          }
          finished(file, observations);
        });
      });
}

void CaptureIndexer::finished(const IndexedFile &file, const std::optional<VisionObservations> &observations) {
  // Cleared first, as updateHold() and scheduleNext() below both look at it.
  reading_.reset();
  stopHoldWatch();
  updateHold();
  // A file that cannot be read is recorded without text, so it is not read at every start.
  IndexedText text;
  if (observations) {
    text = {joinedLines(*observations), observations->words};
  }
  if (!written(store_->put(file, text))) {
    // On a full disk the file returns to the front and is read again after the pause, since its
    // text is not kept.
    pending_.push_front(file);
    return;
  }
  ++progress_.done;
  Q_EMIT indexed(file.path);
  if (pending_.empty()) {
    // Back to zero, so the next batch counts from the start.
    progress_ = {};
  }
  Q_EMIT progressChanged();
  scheduleNext(0);
}

bool CaptureIndexer::written(CaptureIndexStore::Write result) {
  switch (result) {
  case CaptureIndexStore::Write::done:
  case CaptureIndexStore::Write::failed: // logged by the store; the next file goes on
    return true;
  case CaptureIndexStore::Write::diskFull:
    qWarning("Capture index: the disk is full; indexing pauses and tries again in a minute");
    pausedForDisk_ = true;
    // A wake already planned would call readNext(), which does not look at pausedForDisk_, and so
    // read on during the pause.
    if (wake_) {
      wake_->cancel();
    }
    wake_ = services_.mainQueue.postAfter(diskWait, [this] {
      wake_.reset();
      pausedForDisk_ = false;
      scheduleNext(0);
    });
    return false;
  case CaptureIndexStore::Write::corrupt:
    // Opening again sets the broken file aside and starts a new index from the folder.
    ++*generation_;
    store_.reset();
    pending_.clear();
    reading_.reset();
    progress_ = {};
    // Posted, not called, so that the scan or reading that met the error returns before a new
    // store is opened and scanned.
    services_.mainQueue.post([this] { start(); });
    return false;
  }
  return true;
}
