// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/wayland/capture/CompositorScreenCapture.h"

#include <memory>

class MainQueue;
class ScreencopyLink;

// Screen capture on a Wayland compositor through wlr-screencopy: a rectangle of one
// output, at the output's device pixels, or the part of its output a window covers (its
// place from sway's IPC). The pictures hold what the compositor shows, this
// application's windows included. Answers come on a later turn of the main queue.
class WaylandScreenCapture : public CompositorScreenCapture {
public:
  WaylandScreenCapture(MainQueue &queue, std::shared_ptr<ScreencopyLink> link, DesktopSession::Windows windows,
                       std::shared_ptr<const OutputScales> scales);

private:
  void read(const WaylandContent::Place &place, const CaptureConfiguration &configuration,
            std::function<void(ImageResult)> done) override;

  std::shared_ptr<ScreencopyLink> link_;
};
