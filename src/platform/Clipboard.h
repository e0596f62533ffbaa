#pragma once

// Interface filled in by the work that first needs it.
class Clipboard {
public:
  virtual ~Clipboard() = default;
};
