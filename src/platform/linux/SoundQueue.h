// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// Plays sounds on a thread of its own, so that the caller never waits for a sound server.
// A burst of requests plays a few sounds, not a queue of them.
class SoundQueue {
public:
  enum class Sound { shutter, bell };
  static constexpr std::size_t maxPending = 4;

  // `play` runs on the queue's thread, one sound at a time.
  explicit SoundQueue(std::function<void(Sound)> play);
  ~SoundQueue();
  SoundQueue(const SoundQueue &) = delete;
  SoundQueue &operator=(const SoundQueue &) = delete;

  void play(Sound sound);

private:
  void run();

  std::function<void(Sound)> play_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Sound> pending_;
  bool stopping_ = false;
  std::thread thread_;
};
