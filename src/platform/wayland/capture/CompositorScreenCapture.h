// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "desktop/DesktopSession.h"
#include "platform/ScreenCaptureService.h"
#include "platform/wayland/capture/WaylandContent.h"

#include <memory>

class MainQueue;
class OutputScales;

// Screen capture on a Wayland session, whichever way the compositor's pixels are read: what
// can be captured and where a capture reads are the same for every way, and so is fitting
// the picture to the size asked for. Answers come on a later turn of the main queue.
class CompositorScreenCapture : public ScreenCaptureService {
public:
  void shareableContent(bool onScreenWindowsOnly, std::function<void(ContentResult)> completion) final;
  void captureImage(const CaptureFilter &filter, const CaptureConfiguration &configuration,
                    std::function<void(ImageResult)> completion) final;

protected:
  CompositorScreenCapture(MainQueue &queue, DesktopSession::Windows windows,
                          std::shared_ptr<const OutputScales> scales);
  // Reads `place` at its output's device pixels and hands the picture, or why there is none,
  // to `done` once: at once or on a later turn of the event loop.
  virtual void read(const WaylandContent::Place &place, const CaptureConfiguration &configuration,
                    std::function<void(ImageResult)> done) = 0;

private:
  MainQueue &queue_;
  DesktopSession::Windows windows_;
  std::shared_ptr<const OutputScales> scales_;
};
