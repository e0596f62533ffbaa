#pragma once

#include "platform/Screens.h"

// Qt's screens, primary first, converted to global space.
class QtScreens : public Screens {
public:
  std::vector<ScreenInfo> screens() const override;
  std::optional<ScreenInfo> mainScreen() const override;
};
