// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>
#include <atomic>
#include <functional>
#include <memory>

// A scheduled block that can be cancelled before it runs. For a repeating timer,
// cancelling stops it.
class WorkItem {
public:
  void cancel() {
    cancelled_ = true;
    if (onCancel_) {
      auto hook = std::move(onCancel_);
      onCancel_ = nullptr;
      hook();
    }
  }
  bool isCancelled() const { return cancelled_; }
  // Lets the queue free its resources when the item is cancelled (main thread only).
  void setOnCancel(std::function<void()> hook) { onCancel_ = std::move(hook); }

private:
  std::atomic<bool> cancelled_{false};
  std::function<void()> onCancel_;
};

using WorkItemRef = std::shared_ptr<WorkItem>;

// The main thread's queue: everything in the system runs on it. Production runs on
// the Qt event loop; tests use a virtual clock.
class MainQueue {
public:
  virtual ~MainQueue() = default;
  // Runs `block` on a later turn of the main queue.
  virtual void post(std::function<void()> block) = 0;
  // Runs `block` once, `seconds` from now, unless the returned item is cancelled first.
  virtual WorkItemRef postAfter(double seconds, std::function<void()> block) = 0;
  // Runs `block` every `seconds` until the returned item is cancelled.
  virtual WorkItemRef repeatEvery(double seconds, std::function<void()> block) = 0;
  // Safe from any thread: runs `block` on the main thread.
  virtual void postFromAnyThread(std::function<void()> block) = 0;
  // Monotonic time in seconds.
  virtual double now() const = 0;
  // The date and time on the user's clock, which names files and dates captures.
  virtual QDateTime wallClock() const = 0;
};
