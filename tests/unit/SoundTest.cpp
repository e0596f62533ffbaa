// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/linux/ShutterSound.h"
#include "platform/linux/SoundQueue.h"

#include <QtEndian>
#include <chrono>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>

namespace {

using namespace std::chrono_literals;

TEST(SoundTest, OwnShutterIsAShortMonoWav) {
  const QByteArray wav = shutterSoundWav();
  ASSERT_GT(wav.size(), 44);
  EXPECT_TRUE(wav.startsWith("RIFF"));
  EXPECT_EQ(wav.mid(8, 8), "WAVEfmt ");
  const auto u32 = [&](int at) { return qFromLittleEndian<quint32>(wav.constData() + at); };
  const auto u16 = [&](int at) { return qFromLittleEndian<quint16>(wav.constData() + at); };
  EXPECT_EQ(u32(4), static_cast<quint32>(wav.size() - 8));
  EXPECT_EQ(u16(20), 1) << "PCM";
  EXPECT_EQ(u16(22), 1) << "mono";
  EXPECT_EQ(u16(34), 16) << "16-bit";
  const double seconds = double(u32(40)) / u32(28); // data bytes over bytes per second
  EXPECT_GT(seconds, 0.1);
  EXPECT_LT(seconds, 0.5);
  EXPECT_EQ(shutterSoundWav(), wav) << "the same bytes every time";
}

// A request returns while a sound is still playing, and a burst of requests plays a few
// sounds, not all of them.
TEST(SoundTest, RequestsNeverWaitForThePlayingSound) {
  std::mutex mutex;
  std::condition_variable changed;
  int started = 0;
  bool released = false;
  bool heldTooLong = false;
  {
    SoundQueue queue([&](SoundQueue::Sound) {
      std::unique_lock lock(mutex);
      ++started;
      changed.notify_all();
      // Bounded, so that a caller that waits for the sound fails instead of hanging.
      heldTooLong |= !changed.wait_for(lock, 30s, [&] { return released; });
    });
    queue.play(SoundQueue::Sound::shutter);
    {
      std::unique_lock lock(mutex);
      ASSERT_TRUE(changed.wait_for(lock, 30s, [&] { return started == 1; }));
    }
    for (int i = 0; i < 20; ++i) {
      queue.play(SoundQueue::Sound::shutter);
      queue.play(SoundQueue::Sound::bell);
    }
    {
      const std::lock_guard lock(mutex);
      EXPECT_EQ(started, 1) << "the first sound is still playing";
      released = true;
    }
    changed.notify_all();
    std::unique_lock lock(mutex);
    EXPECT_TRUE(changed.wait_for(lock, 30s, [&] { return started == 1 + int(SoundQueue::maxPending); }));
  }
  EXPECT_FALSE(heldTooLong);
  EXPECT_EQ(started, 1 + int(SoundQueue::maxPending));
}

} // namespace
