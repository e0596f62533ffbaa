// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/linux/SoundQueue.h"

// The thread starts inside this initializer list. It is the last member declared, so everything
// run() touches is already built by then.
SoundQueue::SoundQueue(std::function<void(Sound)> play) : play_(std::move(play)), thread_([this] { run(); }) {}

SoundQueue::~SoundQueue() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void SoundQueue::play(Sound sound) {
  {
    const std::lock_guard lock(mutex_);
    if (pending_.size() < maxPending) {
      pending_.push_back(sound);
    }
  }
  wake_.notify_one();
}

void SoundQueue::run() {
  for (;;) {
    Sound sound{};
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
      // Stopping comes before pending sounds: those still queued are dropped, and the destructor
      // waits only for the one being played.
      if (stopping_) {
        return;
      }
      sound = pending_.front();
      pending_.pop_front();
    }
    play_(sound);
  }
}
