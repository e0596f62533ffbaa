/*
 * Answers both kinds of capture request with one fixed failure message, from the event loop after
 * the call has returned, so the calling thread needs a running loop.
 */
#include "platform/wayland/UnavailableScreenCapture.h"

#include <QTimer>

UnavailableScreenCapture::UnavailableScreenCapture(QString message) : message_(std::move(message)) {}

void UnavailableScreenCapture::shareableContent(bool, std::function<void(ContentResult)> completion) {
  // The message is copied into the callback, which therefore does not use this object later.
  QTimer::singleShot(0,
                     [completion = std::move(completion), failure = CaptureFailure{message_}] { completion(failure); });
}

void UnavailableScreenCapture::captureImage(const CaptureFilter &, const CaptureConfiguration &,
                                            std::function<void(ImageResult)> completion) {
  QTimer::singleShot(0,
                     [completion = std::move(completion), failure = CaptureFailure{message_}] { completion(failure); });
}
