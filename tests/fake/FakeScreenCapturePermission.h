// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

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
  Wording wording() const override { return words; }

  bool granted = true;
  int requests = 0;
  std::vector<Alert> alerts;
  AlertResponse response = AlertResponse::secondButton;
  std::optional<QUrl> link;
  // A desktop that asks: a portal's words.
  Wording words{QStringLiteral("The desktop will ask for screen capture access the first time you capture."),
                QStringLiteral("Allow Vistel to capture the screen in the desktop's privacy settings, then quit and "
                               "reopen Vistel."),
                QStringLiteral("Open Privacy Settings"), QStringLiteral("Allowed by your desktop")};
};
