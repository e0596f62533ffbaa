#pragma once

// Interface filled in by the work that first needs it.
class SoundPlayer {
public:
  virtual ~SoundPlayer() = default;
};
