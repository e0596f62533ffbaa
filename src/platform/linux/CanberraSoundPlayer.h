// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/SoundPlayer.h"
#include "platform/linux/SoundQueue.h"

#include <memory>

// Sounds of the freedesktop sound theme through libcanberra, played from a thread of
// their own so the main thread never waits. The shutter falls back to the program's own
// sound where the theme has no "screen-capture"; without a sound server nothing plays.
class CanberraSoundPlayer : public SoundPlayer {
public:
  CanberraSoundPlayer();
  ~CanberraSoundPlayer() override;
  void playShutter() override;
  void beep() override;

private:
  class Playback;
  // Declared first: the queue's thread ends before the playback it uses goes.
  std::unique_ptr<Playback> playback_;
  SoundQueue queue_;
};
