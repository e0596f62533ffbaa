// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/ScreenCaptureService.h"

#include <memory>

class MainQueue;

// Screen capture on X11: the root window's pixels through MIT-SHM (plain GetImage where
// shared memory is not available), the pointer from XFixes. The application's own
// windows are left out of a display capture (unmapped, or a managed one's frame given an
// empty shape, in place) and put back right after it.
// Answers come on a later turn of the main queue.
class X11ScreenCapture : public ScreenCaptureService {
public:
  explicit X11ScreenCapture(MainQueue &queue);
  ~X11ScreenCapture() override;

  void shareableContent(bool onScreenWindowsOnly, std::function<void(ContentResult)> completion) override;
  void captureImage(const CaptureFilter &filter, const CaptureConfiguration &configuration,
                    std::function<void(ImageResult)> completion) override;

  // How long other programs' windows get to repaint what own windows covered. The server
  // has taken the own windows away (and painted the root) before this starts; when those
  // programs are done drawing no request can tell.
  static constexpr double settleSeconds = 0.05;

private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};
