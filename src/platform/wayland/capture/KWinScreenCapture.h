// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "desktop/DesktopSession.h"
#include "platform/ScreenCaptureService.h"

#include <memory>

class MainQueue;
struct CaptureAccess;

// Screen capture through KWin's ScreenShot2 D-Bus interface (Plasma 5.27 and 6): a whole
// output, or a rectangle of one, at its device pixels. A refusal (this program is not
// authorised by its desktop file) is noted in `access`. Answers come on a later turn of
// the main queue.
class KWinScreenCapture : public ScreenCaptureService {
public:
  KWinScreenCapture(MainQueue &queue, std::shared_ptr<CaptureAccess> access, DesktopSession::Windows windows);

  void shareableContent(bool onScreenWindowsOnly, std::function<void(ContentResult)> completion) override;
  void captureImage(const CaptureFilter &filter, const CaptureConfiguration &configuration,
                    std::function<void(ImageResult)> completion) override;

private:
  ImageResult capture(const CaptureFilter &filter, const CaptureConfiguration &configuration);

  MainQueue &queue_;
  DesktopSession::Windows windows_;
  std::shared_ptr<CaptureAccess> access_;
};
