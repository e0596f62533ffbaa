// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/VisionService.h"

#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <condition_variable>
#include <memory>
#include <mutex>

class VisionEngine;

// Tesseract for text and ZXing-cpp for codes, on one worker thread of its own, so the main
// thread never waits. The vision module with those libraries and the language data (about
// 20 MB in memory together, 15 MB more for the second Tesseract of a background service)
// load on that thread with the first recognition, so an instance that never recognizes text
// does not hold them. The module is looked for only beside the
// program and in its installed library folder, never on a search path.
class LinuxVisionService : public VisionService {
public:
  // How the worker competes for the processor: as the user's own request, or only when
  // nothing else wants it (the background reading of saved captures).
  enum class Priority { userInitiated, idle };
  // Threads one background reading uses at most: a capture is cut into bands read side by
  // side, all at idle priority, so a two-core machine indexes nearly twice as fast when idle.
  static constexpr int idleThreads = 2;

  explicit LinuxVisionService(const QString &language = QStringLiteral("eng"), const QString &dataPath = {});
  // Looks for the module at `modulePaths`, in order, instead of the program's folders.
  LinuxVisionService(QStringList modulePaths, const QString &language, const QString &dataPath);
  // Waits for the recognition under way and those queued.
  ~LinuxVisionService() override;

  void setPriority(Priority priority);

  void recognize(const QImage &image, Completion done) override;
  void recognizeFile(const QString &path, FileCompletion done) override;
  std::vector<VisionLanguageData> installedLanguages() const override;
  void setLanguages(const VisionLanguages &languages) override;
  void setHeld(bool held) override;

private:
  // Runs on the worker: the engine for the languages wanted now, loaded when they changed.
  VisionEngine *currentEngine();
  VisionObservations runEngine(const QImage &image);
  void hold(bool held);
  // Runs on the worker: returns once nobody holds the readings.
  void waitWhileHeld();
  // The engine from the vision module, or none (with a warning) when it cannot be loaded.
  std::unique_ptr<VisionEngine> loadEngine(const VisionLanguages &languages, int threads);

  QStringList modulePaths_;
  QThreadPool worker_;
  std::mutex mutex_;
  VisionLanguages wanted_;                      // under mutex_
  Priority priority_ = Priority::userInitiated; // under mutex_
  bool held_ = false;                           // under mutex_
  std::condition_variable released_;
  std::unique_ptr<VisionEngine> engine_; // touched on the worker only
  VisionLanguages loaded_;               // touched on the worker only
  int loadedThreads_ = 0;                // touched on the worker only
  bool loadFailed_ = false;              // touched on the worker only
  bool priorityApplied_ = false;         // touched on the worker only
  void *module_ = nullptr;               // touched on the worker only
};
