// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/FolderWatch.h"
#include "platform/WorkQueue.h"

// Runs each job at once, on the test's thread; its answer waits on the main queue.
class FakeWorkQueue : public WorkQueue {
public:
  void run(std::function<void()> job) override {
    ++jobs;
    job();
  }
  int jobs = 0;
};

// A folder watched in the test: `changed` is what the desktop would call.
class FakeFolderWatch : public FolderWatch {
public:
  bool watch(const QString &watched, std::function<void()> onChange) override {
    folder = watched;
    changed = std::move(onChange);
    return !watched.isEmpty();
  }
  QString folder;
  std::function<void()> changed;
};
