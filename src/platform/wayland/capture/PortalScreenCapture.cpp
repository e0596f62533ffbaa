// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/capture/PortalScreenCapture.h"

#include "platform/MainQueue.h"
#include "platform/wayland/capture/CaptureAccess.h"
#include "platform/wayland/capture/PortalScreenshot.h"
#include "platform/wayland/capture/ScreencopyLink.h"
#include "platform/wayland/capture/WaylandContent.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace {

std::vector<QRect> outputPlaces() {
  std::vector<QRect> places;
  for (const QScreen *screen : QGuiApplication::screens()) {
    places.push_back(screen->geometry());
  }
  return places;
}

} // namespace

PortalScreenCapture::PortalScreenCapture(MainQueue &queue, std::shared_ptr<CaptureAccess> access,
                                         DesktopSession::Windows windows)
    : queue_(queue), windows_(windows), access_(std::move(access)) {}

void PortalScreenCapture::shareableContent(bool, std::function<void(ContentResult)> completion) {
  ShareableContent content = WaylandContent::shareable(windows_);
  queue_.post([completion = std::move(completion), content] { completion(content); });
}

void PortalScreenCapture::captureImage(const CaptureFilter &filter, const CaptureConfiguration &configuration,
                                       std::function<void(ImageResult)> completion) {
  const auto place = WaylandContent::placeOf(filter, configuration, windows_);
  if (const auto *problem = std::get_if<CaptureFailure>(&place)) {
    queue_.post([completion = std::move(completion), failure = *problem] { completion(failure); });
    return;
  }
  const auto &[screen, region] = std::get<WaylandContent::Place>(place);
  const QRect wanted = region.translated(screen->geometry().topLeft());
  PortalScreenshot::take(
      ScreencopyLink::requestTimeout,
      [access = access_, wanted, configuration, completion = std::move(completion)](PortalScreenshot::Result taken) {
        if (const auto *problem = std::get_if<PortalScreenshot::Failure>(&taken)) {
          access->refused = problem->refused;
          completion(CaptureFailure{problem->refused
                                        ? QCoreApplication::translate("PortalScreenCapture",
                                                                      "The desktop did not allow Vistel to take a "
                                                                      "screenshot.")
                                        : problem->text});
          return;
        }
        access->refused = false;
        const QImage part = cut(std::get<QImage>(taken), outputPlaces(), wanted);
        if (part.isNull()) {
          completion(CaptureFailure{QCoreApplication::translate(
              "PortalScreenCapture", "The desktop's screenshot does not show all of its screens.")});
          return;
        }
        completion(WaylandContent::fitted(part, configuration));
      });
}

QImage PortalScreenCapture::cut(const QImage &desktop, const std::vector<QRect> &outputs, const QRect &wanted) {
  QRect bounds;
  for (const QRect &output : outputs) {
    bounds |= output;
  }
  if (desktop.isNull() || bounds.isEmpty() || !bounds.contains(wanted)) {
    return {};
  }
  // The portal draws every output at one scale: the picture's width over the desktop's.
  const double scale = static_cast<double>(desktop.width()) / bounds.width();
  if (std::abs(desktop.height() - bounds.height() * scale) > scale) {
    return {};
  }
  const QPoint offset = wanted.topLeft() - bounds.topLeft();
  const QRect pixels(
      static_cast<int>(std::lround(offset.x() * scale)), static_cast<int>(std::lround(offset.y() * scale)),
      static_cast<int>(std::lround(wanted.width() * scale)), static_cast<int>(std::lround(wanted.height() * scale)));
  return desktop.copy(pixels & desktop.rect());
}
