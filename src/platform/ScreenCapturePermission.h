#pragma once

// Interface filled in by the work that first needs it.
class ScreenCapturePermission {
public:
  virtual ~ScreenCapturePermission() = default;
};
