#pragma once

// Interface filled in by the work that first needs it.
class WindowListService {
public:
  virtual ~WindowListService() = default;
};
