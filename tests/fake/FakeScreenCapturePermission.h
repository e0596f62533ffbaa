#pragma once

#include "platform/ScreenCapturePermission.h"

#include <vector>

// A permission a test grants or withholds; records prompts and alerts.
class FakeScreenCapturePermission : public ScreenCapturePermission {
public:
  bool preflight() const override { return granted; }
  void request() override { ++requests; }
  AlertResponse runAlert(const Alert &alert) override {
    alerts.push_back(alert);
    return response;
  }
  std::optional<QUrl> privacySettingsLink() const override { return link; }

  bool granted = true;
  int requests = 0;
  std::vector<Alert> alerts;
  AlertResponse response = AlertResponse::secondButton;
  std::optional<QUrl> link;
};
