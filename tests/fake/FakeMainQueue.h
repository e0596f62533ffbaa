// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/MainQueue.h"

#include <mutex>
#include <vector>

// A main queue on a virtual clock: nothing runs until the test advances time.
class FakeMainQueue : public MainQueue {
public:
  void post(std::function<void()> block) override;
  WorkItemRef postAfter(double seconds, std::function<void()> block) override;
  WorkItemRef repeatEvery(double seconds, std::function<void()> block) override;
  void postFromAnyThread(std::function<void()> block) override;
  double now() const override { return now_; }
  // The wall clock stands still where the test sets it, so names made from it are known.
  QDateTime wallClock() const override { return wallTime; }
  QDateTime wallTime{QDate(2024, 3, 5), QTime(14, 7, 9)};

  // Runs everything due up to now + seconds, in time order (posts first at equal times).
  void advance(double seconds);
  // Runs what is due now, including what those blocks post.
  void runPending() { advance(0); }
  // The main thread busy for `seconds` (called from a block): what falls due meanwhile runs late.
  void stall(double seconds) { now_ += seconds; }
  size_t pendingCount() const;

private:
  struct Entry {
    double due;
    uint64_t order;
    double interval; // 0 for one-shot
    WorkItemRef item;
    std::function<void()> block;
  };
  void schedule(double due, double interval, WorkItemRef item, std::function<void()> block);
  void takeForeign();

  double now_ = 0;
  uint64_t nextOrder_ = 0;
  std::vector<Entry> entries_;
  std::mutex foreignMutex_;
  std::vector<std::function<void()>> foreign_;
};
