// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/capture/WaylandScreenCapture.h"

#include "platform/MainQueue.h"
#include "platform/wayland/capture/ScreencopyLink.h"
#include "platform/wayland/capture/WaylandContent.h"

#include <QScreen>

namespace {

CaptureFailure failure(const QString &text) {
  return CaptureFailure{text};
}

} // namespace

WaylandScreenCapture::WaylandScreenCapture(MainQueue &queue, std::shared_ptr<ScreencopyLink> link,
                                           DesktopSession::Windows windows)
    : queue_(queue), windows_(windows), link_(std::move(link)) {}

void WaylandScreenCapture::shareableContent(bool, std::function<void(ContentResult)> completion) {
  ShareableContent content = WaylandContent::shareable(windows_);
  queue_.post([completion = std::move(completion), content] { completion(content); });
}

void WaylandScreenCapture::captureImage(const CaptureFilter &filter, const CaptureConfiguration &configuration,
                                        std::function<void(ImageResult)> completion) {
  ImageResult result = capture(filter, configuration);
  queue_.post([completion = std::move(completion), result = std::move(result)] { completion(result); });
}

ScreenCaptureService::ImageResult WaylandScreenCapture::capture(const CaptureFilter &filter,
                                                                const CaptureConfiguration &configuration) {
  const auto place = WaylandContent::placeOf(filter, configuration, windows_);
  if (const auto *problem = std::get_if<CaptureFailure>(&place)) {
    return *problem;
  }
  const auto &[screen, region] = std::get<WaylandContent::Place>(place);
  auto connection = link_->connection();
  if (const auto *problem = std::get_if<QString>(&connection)) {
    return failure(*problem);
  }
  Screencopy::Result copied =
      std::get<Screencopy *>(connection)
          ->capture(screen->name(), region, configuration.showsCursor, ScreencopyLink::requestTimeout);
  if (const auto *problem = std::get_if<QString>(&copied)) {
    return failure(*problem);
  }
  return WaylandContent::fitted(std::get<QImage>(std::move(copied)), configuration);
}
