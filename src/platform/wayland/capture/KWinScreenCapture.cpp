// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/capture/KWinScreenCapture.h"

#include "platform/MainQueue.h"
#include "platform/wayland/capture/CaptureAccess.h"
#include "platform/wayland/capture/KWinScreenShot.h"
#include "platform/wayland/capture/ScreencopyLink.h"
#include "platform/wayland/capture/WaylandContent.h"

#include <QCoreApplication>
#include <QScreen>

KWinScreenCapture::KWinScreenCapture(MainQueue &queue, std::shared_ptr<CaptureAccess> access,
                                     DesktopSession::Windows windows)
    : queue_(queue), windows_(windows), access_(std::move(access)) {}

void KWinScreenCapture::shareableContent(bool, std::function<void(ContentResult)> completion) {
  ShareableContent content = WaylandContent::shareable(windows_);
  queue_.post([completion = std::move(completion), content] { completion(content); });
}

void KWinScreenCapture::captureImage(const CaptureFilter &filter, const CaptureConfiguration &configuration,
                                     std::function<void(ImageResult)> completion) {
  ImageResult result = capture(filter, configuration);
  queue_.post([completion = std::move(completion), result = std::move(result)] { completion(result); });
}

ScreenCaptureService::ImageResult KWinScreenCapture::capture(const CaptureFilter &filter,
                                                             const CaptureConfiguration &configuration) {
  const auto place = WaylandContent::placeOf(filter, configuration, windows_);
  if (const auto *problem = std::get_if<CaptureFailure>(&place)) {
    return *problem;
  }
  const auto &[screen, region] = std::get<WaylandContent::Place>(place);
  const KWinScreenShot kwin(ScreencopyLink::requestTimeout);
  const QRect output = screen->geometry();
  const KWinScreenShot::Result taken =
      region == QRect(QPoint(0, 0), output.size())
          ? kwin.captureScreen(screen->name(), configuration.showsCursor)
          : kwin.captureArea(region.translated(output.topLeft()), configuration.showsCursor);
  if (const auto *problem = std::get_if<KWinScreenShot::Failure>(&taken)) {
    access_->refused = problem->refused;
    if (problem->refused) {
      return CaptureFailure{
          QCoreApplication::translate("KWinScreenCapture", "KWin does not allow Vistel to take screenshots.")};
    }
    return CaptureFailure{problem->text};
  }
  access_->refused = false;
  return WaylandContent::fitted(std::get<QImage>(taken), configuration);
}
