// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/ScreenCaptureService.h"

#include <QColor>
#include <optional>

class MainQueue;

// Lists what a test puts in `content`, records every request and answers on a later
// turn of the fake main queue with an image of the requested size (or a failure).
class FakeScreenCapture : public ScreenCaptureService {
public:
  explicit FakeScreenCapture(MainQueue &queue) : queue_(queue) {}

  void shareableContent(bool onScreenWindowsOnly, std::function<void(ContentResult)> completion) override;
  void captureImage(const CaptureFilter &filter, const CaptureConfiguration &configuration,
                    std::function<void(ImageResult)> completion) override;

  struct Request {
    CaptureFilter filter;
    CaptureConfiguration configuration;
  };

  ShareableContent content;
  std::optional<CaptureFailure> contentFailure;
  std::optional<CaptureFailure> captureFailure;
  QColor fill = Qt::darkCyan;

  std::vector<bool> contentQueries; // the onScreenWindowsOnly flag of each query
  std::vector<Request> requests;

private:
  MainQueue &queue_;
};
