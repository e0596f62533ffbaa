#pragma once

// Interface filled in by the work that first needs it.
class VisionService {
public:
  virtual ~VisionService() = default;
};
