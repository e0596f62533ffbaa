#pragma once

#include "platform/WindowListService.h"

// Window rectangles from the compositor where it tells them (sway's IPC); none where it
// does not.
class WaylandWindowList : public WindowListService {
public:
  std::optional<std::vector<WindowRecord>> onScreenWindows() const override;
  int64_t ownProcessID() const override;
};
