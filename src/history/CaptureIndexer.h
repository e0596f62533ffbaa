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
class Settings;
class VisionService;
class Workspace;

// Keeps the index of the captures' texts in step with the save folder. The texts are read
// one capture at a time by a reader of its own (which runs at idle priority), never while a
// capture is under way; the index is written on the main queue, one short transaction per
// capture. At start every capture the index lacks or holds in an older state is read, newest
// first; files gone are forgotten, files renamed keep their text.
class CaptureIndexer : public QObject {
  Q_OBJECT

public:
  struct Services {
    MainQueue &mainQueue;
    VisionService &reader; // reads text from files; its own worker, idle priority
    CaptureFiles &files;
    Workspace &workspace;
  };
  // Opens the index (rebuilding a broken one); none when it cannot be opened now.
  using OpenStore = std::function<std::unique_ptr<CaptureIndexStore>()>;
  // Removes the index's files, when the user turns indexing off.
  using RemoveStore = std::function<void()>;

  // How long a paused indexer waits before it looks again: for a capture to end, and for
  // room on a full disk (or an index that could not be opened).
  static constexpr double captureWait = 1;
  static constexpr double diskWait = 60;
  // How often a reading under way looks whether a capture started, to wait while it runs.
  static constexpr double holdCheck = 0.1;

  CaptureIndexer(Services services, Settings &settings, OpenStore open, RemoveStore remove,
                 std::function<bool()> captureRunning);
  ~CaptureIndexer() override;

  // Opens the index and compares it with the save folder (when indexing is on).
  void start();
  // A capture was just written to `path`.
  void fileSaved(const QString &path);
  // Compares the save folder with the index again (the search window opens).
  void rescan();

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
  bool isPausedForDisk() const { return pausedForDisk_; }
  // The open index, for searching; none while indexing is off or it cannot be opened.
  CaptureIndexStore *store() const { return store_.get(); }

Q_SIGNALS:
  void progressChanged();
  // A capture's text is now in the index.
  void indexed(const QString &path);

private:
  void applySettings();
  bool ensureStore();
  void stop();
  void queue(std::vector<IndexedFile> files);
  void scheduleNext(double delay);
  void readNext();
  // Holds the reader while a capture runs or a ReadingHold lives, releases it otherwise.
  void updateHold();
  void stopHoldWatch();
  void finished(const IndexedFile &file, const std::optional<VisionObservations> &observations);
  // Handles a write's outcome; false when indexing must pause.
  bool written(CaptureIndexStore::Write result);
  QString saveFolder() const;

  Services services_;
  Settings &settings_;
  OpenStore open_;
  RemoveStore remove_;
  std::function<bool()> captureRunning_;
  std::unique_ptr<CaptureIndexStore> store_;
  std::deque<IndexedFile> pending_;
  std::optional<IndexedFile> reading_;
  WorkItemRef wake_;
  WorkItemRef holdWatch_; // while a reading is under way
  int holds_ = 0;
  bool held_ = false;
  Progress progress_;
  QString scannedFolder_;
  bool enabled_ = false;
  bool pausedForDisk_ = false;
  // Lets a reading's answer see that the indexer is gone or was restarted.
  std::shared_ptr<int> generation_;
};
