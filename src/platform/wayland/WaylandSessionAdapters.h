// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/SessionAdapters.h"

#include <memory>

struct CaptureAccess;
class OutputScales;
class ScreencopyLink;
class WaylandClient;

// A Wayland session's services: the screens at their outputs' true scales, the compositor's
// capture (wlr-screencopy, KWin or the portal), its window list, the desktop's own
// shortcuts and layer-shell panels.
class WaylandSessionAdapters : public SessionAdapters {
public:
  WaylandSessionAdapters();

  std::optional<QString> prepareOneShot(const std::optional<QRect> &screenPixels) override;
  bool screencopyOffered() override;
  bool layerShellOffered() override;
  SessionCaptureServices captureServices(MainQueue &mainQueue, const DesktopSession &session) override;
  SessionTrayServices trayServices(MainQueue &mainQueue, const DesktopSession &session) override;

private:
  // Where the capture notes the desktop's refusals, for the permission flow to read.
  std::shared_ptr<CaptureAccess> access_;
  // The one screencopy connection, and its warm buffers, of the capture and the selection.
  std::shared_ptr<ScreencopyLink> screencopy_;
  // The connection of the panels, drags and the clipboard.
  std::shared_ptr<WaylandClient> client_;
  // The outputs' true scales, read on that connection.
  std::shared_ptr<OutputScales> scales_;
};
