// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Short sounds. Never blocks; a machine without sound plays nothing.
class SoundPlayer {
public:
  virtual ~SoundPlayer() = default;
  virtual void playShutter() = 0;
  virtual void beep() = 0;
};
