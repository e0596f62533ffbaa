// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/linux/ThreadWorkQueue.h"

// Callers hand jobs to a single worker thread through a queue guarded by mutex_, and the worker
// sleeps on wake_ while nothing is queued.
ThreadWorkQueue::ThreadWorkQueue() : thread_([this] { loop(); }) {}

ThreadWorkQueue::~ThreadWorkQueue() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void ThreadWorkQueue::run(std::function<void()> job) {
  {
    const std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void ThreadWorkQueue::loop() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      // Stopping also ends the wait, but the worker leaves only once the queue is empty, so jobs
      // already queued still run.
      if (jobs_.empty()) {
        return;
      }
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    // Runs with the mutex released, so a job may itself call run().
    job();
  }
}
