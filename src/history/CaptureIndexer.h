// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/CaptureIndexStore.h"
#include "platform/MainQueue.h"

#include <QObject>
#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class CaptureFiles;
class FolderWatch;
class Settings;
class VisionService;
class WorkQueue;
class Workspace;

// Keeps the index of the captures' texts in step with the save folder. The texts are read
// one capture at a time by a reader of its own (which runs at idle priority), never while a
// capture is under way; the index is opened, checked and written on a work queue of its own,
// one short transaction per capture, so the main thread never waits for it. At start every
// capture the index lacks or holds in an older state is read, newest first; files gone are
// forgotten, files renamed keep their text; while it runs, the save folder is watched.
// A write that fails is tried again later, never dropped; a damaged index is repaired or
// built again, with longer and longer waits when that keeps failing.
class CaptureIndexer : public QObject {
  Q_OBJECT

public:
  struct Services {
    MainQueue &mainQueue;
    VisionService &reader; // reads text from files; its own worker, idle priority
    CaptureFiles &files;
    Workspace &workspace;
    CaptureIndexDatabase &database;
    WorkQueue &work; // where the index is opened and written
    FolderWatch &folderWatch;
  };

  // How long a paused indexer waits before it looks again: for a capture to end, and for
  // room on a full disk (or an index that could not be opened).
  static constexpr double captureWait = 1;
  static constexpr double diskWait = 60;
  // A write that failed (the index locked by another program, a read-only file) is tried
  // again after this, then after twice as long each time, up to `diskWait`.
  static constexpr double firstRetry = 0.5;
  // A change in the save folder is looked at once the folder has been quiet this long.
  static constexpr double folderSettle = 0.5;
  // How often a reading under way looks whether a capture started, to wait while it runs.
  static constexpr double holdCheck = 0.1;

  CaptureIndexer(Services services, Settings &settings, std::function<bool()> captureRunning);
  ~CaptureIndexer() override;

  // Opens the index and compares it with the save folder (when indexing is on).
  void start();
  // A capture was just written to `path`.
  void fileSaved(const QString &path);
  // Compares the save folder with the index again (the search window opens).
  void rescan();
  // A search found the index damaged: it is repaired, or set aside and built again.
  void damageFound();

  // While one lives, the reading under way waits: a capture's work on the main thread (the
  // picture's encoding and file) has the processor to itself.
  class ReadingHold {
  public:
    explicit ReadingHold(CaptureIndexer &indexer);
    ~ReadingHold();
    ReadingHold(const ReadingHold &) = delete;
    ReadingHold &operator=(const ReadingHold &) = delete;

  private:
    CaptureIndexer &indexer_;
  };

  // What has to change in the index for `onDisk`: the files to read (newest first), the
  // records to forget, and the records whose file was renamed (same size and time).
  struct Plan {
    std::vector<IndexedFile> toRead;
    std::vector<QString> toRemove;
    std::vector<std::pair<QString, IndexedFile>> moves;
    bool operator==(const Plan &) const = default;
  };
  static Plan plan(const std::vector<IndexedFile> &onDisk, const std::vector<IndexedFile> &stored);
  // When the name says ("Vistel 2024-03-05 at 14.07.09.png"), the capture's time; else its
  // modification time.
  static qint64 captureTime(const QString &path, qint64 modified);

  struct Progress {
    int done = 0;
    int total = 0; // of the reading under way; 0 when idle
    bool operator==(const Progress &) const = default;
  };
  Progress progress() const { return progress_; }
  bool isOn() const { return enabled_; }
  bool isPausedForDisk() const { return pausedForDisk_; }
  // Why the index cannot be written now (it is tried again), or empty.
  QString problem() const { return problem_; }
  // Where searches open their own connections.
  CaptureIndexDatabase &database() const { return services_.database; }

Q_SIGNALS:
  // The progress, the problem or whether indexing is on changed.
  void progressChanged();
  // A capture's text is now in the index.
  void indexed(const QString &path);

private:
  void applySettings();
  void open();
  void opened(std::shared_ptr<CaptureIndexStore> store, const QString &problem);
  void stop();
  void release();
  void queue(std::vector<IndexedFile> files);
  void scheduleNext(double delay);
  void readNext();
  // Holds the reader while a capture runs or a ReadingHold lives, releases it otherwise.
  void updateHold();
  void stopHoldWatch();
  void finished(const IndexedFile &file, const std::optional<VisionObservations> &observations);
  void write();
  void written(const IndexedFile &file, CaptureIndexStore::Write result);
  void scanned(const std::vector<IndexedFile> &toRead, CaptureIndexStore::Write result);
  // Pauses after a failed write and goes on where it stopped.
  void failed(CaptureIndexStore::Write result);
  void pause(double seconds);
  void resume();
  void folderChanged();
  void watchFolder(const QString &folder);
  // Runs `job` with the open store on the work queue; `answer` comes back on the main queue
  // unless the indexer was stopped or is gone by then.
  template <class Answer>
  void onStore(std::function<Answer(CaptureIndexStore &)> job, std::function<void(Answer)> answer);
  QString saveFolder() const;

  Services services_;
  Settings &settings_;
  std::function<bool()> captureRunning_;
  std::shared_ptr<CaptureIndexStore> store_; // used on the work queue only
  std::deque<IndexedFile> pending_;
  std::optional<IndexedFile> reading_;
  // Read, and waiting to be written.
  std::optional<std::pair<IndexedFile, IndexedText>> unwritten_;
  WorkItemRef wake_;
  WorkItemRef holdWatch_; // while a reading is under way
  WorkItemRef folderQuiet_;
  int holds_ = 0;
  bool held_ = false;
  Progress progress_;
  QString scannedFolder_;
  QString watchedFolder_;
  QString problem_;
  bool enabled_ = false;
  bool opening_ = false;
  bool scanning_ = false;
  bool writing_ = false;
  bool rescanWanted_ = false;
  bool pausedForDisk_ = false;
  double retryDelay_ = firstRetry;
  int damages_ = 0; // in a row, without a write that worked between
  // Lets an answer from the work queue or the reader see that the indexer is gone or was
  // restarted.
  std::shared_ptr<int> generation_;
};
