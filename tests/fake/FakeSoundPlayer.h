#pragma once

#include "platform/SoundPlayer.h"

class FakeSoundPlayer : public SoundPlayer {
public:
  void playShutter() override { ++shutters; }
  void beep() override { ++beeps; }
  int shutters = 0;
  int beeps = 0;
};
