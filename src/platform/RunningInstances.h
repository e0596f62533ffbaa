#pragma once

// Interface filled in by the work that first needs it.
class RunningInstances {
public:
  virtual ~RunningInstances() = default;
};
