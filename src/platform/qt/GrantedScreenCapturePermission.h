// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/ScreenCapturePermission.h"

// Where every client may read the screen (X11, wlr-screencopy): access is always granted and nothing
// prompts. The alert still runs as a real dialog should a caller need it.
class GrantedScreenCapturePermission : public ScreenCapturePermission {
public:
  bool preflight() const override { return true; }
  void request() override {}
  AlertResponse runAlert(const Alert &alert) override;
  std::optional<QUrl> privacySettingsLink() const override { return std::nullopt; }
  // Nothing asks and there is no settings page.
  Wording wording() const override;
};
