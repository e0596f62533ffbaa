#pragma once

// Interface filled in by the work that first needs it.
class ScreenCaptureService {
public:
  virtual ~ScreenCaptureService() = default;
};
