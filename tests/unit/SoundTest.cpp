// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/linux/CanberraSoundPlayer.h"
#include "platform/linux/ShutterSound.h"

#include <QtEndian>
#include <gtest/gtest.h>

namespace {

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

// Without a sound server the calls return at once and nothing crashes or hangs.
TEST(SoundTest, PlayingNeverBlocks) {
  CanberraSoundPlayer player;
  for (int i = 0; i < 20; ++i) {
    player.playShutter();
    player.beep();
  }
}

} // namespace
