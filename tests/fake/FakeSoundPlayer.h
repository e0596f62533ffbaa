// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/SoundPlayer.h"

class FakeSoundPlayer : public SoundPlayer {
public:
  void playShutter() override { ++shutters; }
  void beep() override { ++beeps; }
  int shutters = 0;
  int beeps = 0;
};
