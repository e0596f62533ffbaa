// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/qt/GrantedScreenCapturePermission.h"
#include "platform/wayland/capture/WaylandCaptureBackend.h"

#include <memory>

struct CaptureAccess;

// The screen-capture permission on a Wayland desktop. wlr-screencopy grants every client;
// the portal asks the user once and keeps the answer; KWin serves only programs its
// desktop file authorises. Access counts as missing after the desktop refused a capture.
// Asking again (request) makes the portal ask the user with a screenshot of its own, whose
// answer decides; KWin is asked anew at the next capture.
class WaylandCapturePermission : public GrantedScreenCapturePermission {
public:
  WaylandCapturePermission(WaylandCaptureBackend backend, std::shared_ptr<CaptureAccess> access);

  bool preflight() const override;
  void request() override;
  Wording wording() const override;

private:
  WaylandCaptureBackend backend_;
  std::shared_ptr<CaptureAccess> access_;
};
