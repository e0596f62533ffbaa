// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/SessionAdapters.h"

// An X11 session's services: XCB grabs, hot keys, window list and placement.
class X11SessionAdapters : public SessionAdapters {
public:
  std::optional<QString> prepareOneShot(const std::optional<QRect> &screenPixels) override;
  bool screencopyOffered() override { return false; }
  bool layerShellOffered() override { return false; }
  SessionCaptureServices captureServices(MainQueue &mainQueue, const DesktopSession &session) override;
  SessionTrayServices trayServices(MainQueue &mainQueue, const DesktopSession &session) override;
};
