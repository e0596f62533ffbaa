// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/capture/UnavailableScreenCapture.h"

#include "platform/MainQueue.h"

// Answers both kinds of request with the one failure text given at construction, handing each
// answer to the main queue instead of calling back directly.
UnavailableScreenCapture::UnavailableScreenCapture(MainQueue &queue, QString message)
    : queue_(queue), message_(std::move(message)) {}

void UnavailableScreenCapture::shareableContent(bool, std::function<void(ContentResult)> completion) {
  // The closure owns the callback and a copy of the message, so it needs nothing from this object
  // when it runs.
  queue_.post([completion = std::move(completion), failure = CaptureFailure{message_}] { completion(failure); });
}

void UnavailableScreenCapture::captureImage(const CaptureFilter &, const CaptureConfiguration &,
                                            std::function<void(ImageResult)> completion) {
  queue_.post([completion = std::move(completion), failure = CaptureFailure{message_}] { completion(failure); });
}
