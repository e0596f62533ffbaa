// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/WorkQueue.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

// A thread of its own that runs the jobs in order. Going away, it finishes the jobs given.
class ThreadWorkQueue : public WorkQueue {
public:
  ThreadWorkQueue();
  ~ThreadWorkQueue() override;
  ThreadWorkQueue(const ThreadWorkQueue &) = delete;
  ThreadWorkQueue &operator=(const ThreadWorkQueue &) = delete;

  void run(std::function<void()> job) override;

private:
  void loop();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::thread thread_;
};
