#pragma once

// Interface filled in by the work that first needs it.
class Surfaces {
public:
  virtual ~Surfaces() = default;
};
