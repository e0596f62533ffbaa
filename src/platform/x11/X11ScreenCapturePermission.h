#pragma once

#include "platform/ScreenCapturePermission.h"

// On X11 every client may read the screen: access is always granted and nothing
// prompts. The alert still runs as a real dialog should a caller need it.
class X11ScreenCapturePermission : public ScreenCapturePermission {
public:
  bool preflight() const override { return true; }
  void request() override {}
  AlertResponse runAlert(const Alert &alert) override;
  std::optional<QUrl> privacySettingsLink() const override { return std::nullopt; }
  // Nothing asks and there is no settings page.
  Wording wording() const override;
};
