// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "capture/OneShotCapture.h"

#include "capture/CaptureDelivery.h"
#include "capture/ScreenGrabber.h"
#include "platform/ImageEncoder.h"
#include "platform/MainQueue.h"
#include "platform/Pointer.h"
#include "platform/ScreenCaptureService.h"
#include "platform/Screens.h"
#include "platform/Workspace.h"

namespace {

// The screen that holds the whole rectangle.
std::optional<ScreenInfo> screenHolding(const Screens &screens, const QRectF &rect) {
  // Takes the first screen that holds the rectangle by itself. One spanning two neighbouring
  // screens matches neither, and one without width or height is refused too, since
  // QRectF::contains is false for it.
  for (const ScreenInfo &screen : screens.screens()) {
    if (screen.frame.contains(rect)) {
      return screen;
    }
  }
  return std::nullopt;
}

} // namespace

OneShotCapture::OneShotCapture(Services services) : services_(services) {}

void OneShotCapture::run(const Request &request, Completion completion) {
  // Posts the error instead of calling back at once, so the answer comes after run has returned.
  // The posted lambda copies the completion, which is only borrowed here, so fail must be used
  // before the completion is moved into the capture callback below.
  const auto fail = [this, &completion](const QString &message) {
    services_.mainQueue.post([completion, message] { completion(message); });
  };
  std::optional<ScreenInfo> screen;
  if (request.area) {
    screen = screenHolding(services_.screens, *request.area);
    if (!screen) {
      fail(QStringLiteral("the rectangle is not inside one screen"));
      return;
    }
  } else {
    screen = services_.screens.screenContaining(services_.pointer.location());
    if (!screen) {
      fail(QStringLiteral("no screen to capture"));
      return;
    }
  }
  // Both branches above return when there is no screen, so it can be dereferenced from here on.
  const QRectF rect = request.area.value_or(screen->frame);
  // This process shows no window, so nothing of its own needs leaving out.
  CaptureFilter filter;
  filter.kind = CaptureFilter::Kind::display;
  filter.displayID = screen->displayID;
  // The callback holds this, so the object must live until the capture answers. The request is
  // copied because the caller's reference may be gone by then.
  services_.screenCapture.captureImage(
      filter, ScreenGrabber::areaConfiguration(rect, *screen, false),
      [this, request, completion = std::move(completion)](ScreenCaptureService::ImageResult result) {
        if (const auto *failure = std::get_if<CaptureFailure>(&result)) {
          completion(QStringLiteral("could not capture the screen: %1").arg(failure->localizedDescription));
          return;
        }
        write(std::get<QImage>(result), request, completion);
      });
}

void OneShotCapture::write(const QImage &image, const Request &request, const Completion &completion) {
  // Encoding comes first, so an image that cannot be encoded leaves the output file untouched.
  const std::optional<QByteArray> bytes = CaptureDelivery::encode(services_.imageEncoder, image, request.format);
  if (!bytes) {
    completion(QStringLiteral("could not encode the image as %1").arg(request.format.title()));
    return;
  }
  const Workspace::WriteResult written = services_.workspace.replaceFile(request.output, *bytes);
  if (written.status != Workspace::WriteResult::Status::written) {
    completion(QStringLiteral("could not write %1: %2").arg(request.output, written.reason));
    return;
  }
  completion(std::nullopt);
}
