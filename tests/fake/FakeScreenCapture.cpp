// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fake/FakeScreenCapture.h"

#include "platform/MainQueue.h"

// Records each request, settles its result at once and posts the completion to the queue, so
// callers are not answered inside their own call. Content or failures a test changes afterwards do
// not alter an answer already posted. A set failure takes the place of the content or image, and
// the request is recorded all the same.
void FakeScreenCapture::shareableContent(bool onScreenWindowsOnly, std::function<void(ContentResult)> completion) {
  contentQueries.push_back(onScreenWindowsOnly);
  ContentResult result = content;
  if (contentFailure) {
    result = *contentFailure;
  }
  queue_.post([completion = std::move(completion), result] { completion(result); });
}

void FakeScreenCapture::captureImage(const CaptureFilter &filter, const CaptureConfiguration &configuration,
                                     std::function<void(ImageResult)> completion) {
  requests.push_back({filter, configuration});
  ImageResult result;
  if (captureFailure) {
    result = *captureFailure;
  } else {
    QImage image(configuration.width, configuration.height, QImage::Format_RGB32);
    image.fill(fill);
    result = image;
  }
  queue_.post([completion = std::move(completion), result] { completion(result); });
}
