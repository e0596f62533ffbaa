// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/ScreenCaptureService.h"

class MainQueue;

// Where the desktop offers no way to read the screen: every request fails with a message
// that says what to install.
class UnavailableScreenCapture : public ScreenCaptureService {
public:
  UnavailableScreenCapture(MainQueue &queue, QString message);

  void shareableContent(bool onScreenWindowsOnly, std::function<void(ContentResult)> completion) override;
  void captureImage(const CaptureFilter &filter, const CaptureConfiguration &configuration,
                    std::function<void(ImageResult)> completion) override;

private:
  MainQueue &queue_;
  QString message_;
};
