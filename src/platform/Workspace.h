#pragma once

// Interface filled in by the work that first needs it.
class Workspace {
public:
  virtual ~Workspace() = default;
};
