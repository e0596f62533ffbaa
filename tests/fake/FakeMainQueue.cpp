// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fake/FakeMainQueue.h"

#include <algorithm>

// Runs blocks on a clock that moves only in advance. Blocks become entries with a due time and a
// rising order number; advance keeps taking the earliest, sets the clock to its time and runs it,
// so work added by a block joins the same pass if due in time. Blocks from other threads wait in a
// locked list until advance collects them; the entries themselves have no lock and belong to one
// thread.
void FakeMainQueue::schedule(double due, double interval, WorkItemRef item, std::function<void()> block) {
  entries_.push_back({due, nextOrder_++, interval, std::move(item), std::move(block)});
}

void FakeMainQueue::post(std::function<void()> block) {
  schedule(now_, 0, std::make_shared<WorkItem>(), std::move(block));
}

WorkItemRef FakeMainQueue::postAfter(double seconds, std::function<void()> block) {
  auto item = std::make_shared<WorkItem>();
  schedule(now_ + std::max(0.0, seconds), 0, item, std::move(block));
  return item;
}

WorkItemRef FakeMainQueue::repeatEvery(double seconds, std::function<void()> block) {
  auto item = std::make_shared<WorkItem>();
  // An interval of 0 would mark the entry as one-shot, and a repeat that never moved forward would
  // keep advance looping, hence the small minimum.
  schedule(now_ + seconds, std::max(seconds, 1e-6), item, std::move(block));
  return item;
}

void FakeMainQueue::postFromAnyThread(std::function<void()> block) {
  const std::lock_guard lock(foreignMutex_);
  foreign_.push_back(std::move(block));
}

void FakeMainQueue::takeForeign() {
  std::vector<std::function<void()>> taken;
  {
    const std::lock_guard lock(foreignMutex_);
    taken.swap(foreign_);
  }
  for (auto &block : taken) {
    post(std::move(block));
  }
}

void FakeMainQueue::advance(double seconds) {
  const double target = now_ + seconds;
  for (;;) {
    takeForeign();
    // Repeated on each turn, so a block that cancels a later one stops it within the same advance.
    std::erase_if(entries_, [](const Entry &e) { return e.item->isCancelled(); });
    auto next = std::min_element(entries_.begin(), entries_.end(), [](const Entry &a, const Entry &b) {
      return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    // The margin absorbs rounding: 0.1 added three times gives slightly more than 0.3, and such an
    // entry should still run at 0.3.
    if (next == entries_.end() || next->due > target + 1e-9) {
      break;
    }
    // Taken out of the vector before it runs, because the block may schedule more entries and so
    // move the storage.
    Entry entry = std::move(*next);
    entries_.erase(next);
    now_ = std::max(now_, entry.due);
    if (entry.interval > 0) {
      // Scheduled before the block runs, so the block can cancel its own repeat. Counting from the
      // due time avoids drift: every 2 seconds, advance(5) from 0 runs it at 2 and 4 and leaves 6
      // waiting.
      schedule(entry.due + entry.interval, entry.interval, entry.item, entry.block);
    }
    entry.block();
  }
  now_ = std::max(now_, target);
}

size_t FakeMainQueue::pendingCount() const {
  return static_cast<size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry &e) { return !e.item->isCancelled(); }));
}
