// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/capture/CompositorScreenCapture.h"

#include "platform/MainQueue.h"

// Runs the steps common to the compositor captures: find the place to read, let the subclass's
// read fetch the pixels, fit the picture to the requested size, and post the answer to the main
// queue. Failures take the same queue, so a completion does not run inside the call that asked for
// it.
CompositorScreenCapture::CompositorScreenCapture(MainQueue &queue, DesktopSession::Windows windows,
                                                 std::shared_ptr<const OutputScales> scales)
    : queue_(queue), windows_(windows), scales_(std::move(scales)) {}

void CompositorScreenCapture::shareableContent(bool, std::function<void(ContentResult)> completion) {
  ShareableContent content = WaylandContent::shareable(windows_, *scales_);
  queue_.post([completion = std::move(completion), content] { completion(content); });
}

void CompositorScreenCapture::captureImage(const CaptureFilter &filter, const CaptureConfiguration &configuration,
                                           std::function<void(ImageResult)> completion) {
  const auto place = WaylandContent::placeOf(filter, configuration, windows_);
  if (const auto *problem = std::get_if<CaptureFailure>(&place)) {
    queue_.post([completion = std::move(completion), failure = *problem] { completion(failure); });
    return;
  }
  // The callback holds the queue and a copy of the configuration instead of this object, because
  // read may finish on a later turn. A failure from read skips the fitting and is passed on
  // unchanged.
  read(std::get<WaylandContent::Place>(place), configuration,
       [&queue = queue_, configuration, completion = std::move(completion)](ImageResult result) {
         if (auto *picture = std::get_if<QImage>(&result)) {
           result = WaylandContent::fitted(std::move(*picture), configuration);
         }
         queue.post([completion, result = std::move(result)] { completion(result); });
       });
}
