// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/VisionService.h"

#include <mutex>
#include <vector>

// Holds each request until the test answers it, from the test's thread or any other.
class FakeVision : public VisionService {
public:
  void recognize(const QImage &image, Completion done) override {
    const std::lock_guard lock(mutex_);
    images.push_back(image);
    pending_.push_back(std::move(done));
  }

  // Answers the oldest open request; false when none is open.
  bool finish(const VisionObservations &observations) {
    Completion done;
    {
      const std::lock_guard lock(mutex_);
      if (pending_.empty()) {
        return false;
      }
      done = std::move(pending_.front());
      pending_.erase(pending_.begin());
    }
    done(observations);
    return true;
  }

  // A service at fault that answers one request twice.
  void finishTwice(const VisionObservations &observations) {
    Completion done;
    {
      const std::lock_guard lock(mutex_);
      done = std::move(pending_.front());
      pending_.erase(pending_.begin());
    }
    done(observations);
    done(observations);
  }

  // Files: held like images, answered with finishFile.
  void recognizeFile(const QString &path, FileCompletion done) override {
    const std::lock_guard lock(mutex_);
    files.push_back(path);
    pendingFiles_.push_back(std::move(done));
  }
  bool finishFile(const std::optional<VisionObservations> &observations) {
    FileCompletion done;
    {
      const std::lock_guard lock(mutex_);
      if (pendingFiles_.empty()) {
        return false;
      }
      done = std::move(pendingFiles_.front());
      pendingFiles_.erase(pendingFiles_.begin());
    }
    done(observations);
    return true;
  }
  size_t pendingFileCount() {
    const std::lock_guard lock(mutex_);
    return pendingFiles_.size();
  }

  std::vector<VisionLanguageData> installedLanguages() const override { return installed; }
  void setLanguages(const VisionLanguages &chosen) override { languages = chosen; }
  void setHeld(bool hold) override { held.push_back(hold); }

  size_t pendingCount() {
    const std::lock_guard lock(mutex_);
    return pending_.size();
  }

  std::vector<QImage> images; // every image asked about, in order
  std::vector<QString> files; // every file asked about, in order
  std::vector<VisionLanguageData> installed;
  VisionLanguages languages;
  std::vector<bool> held; // every hold and release, in order

private:
  std::mutex mutex_;
  std::vector<Completion> pending_;
  std::vector<FileCompletion> pendingFiles_;
};
