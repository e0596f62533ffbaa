#pragma once

// Whether the desktop refused the last capture request: shared by the capture service,
// which learns it, and the permission, which reports and clears it.
struct CaptureAccess {
  bool refused = false;
};
