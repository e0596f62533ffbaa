// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/capture/PortalScreenCapture.h"

#include "platform/wayland/capture/CaptureAccess.h"
#include "platform/wayland/capture/PortalScreenshot.h"
#include "platform/wayland/capture/ScreencopyLink.h"
#include "platform/wayland/client/OutputScale.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace {

// Turns one portal picture of the whole desktop into the part of one screen that was asked for.
// read() fixes the wanted rectangle in desktop coordinates and starts the request; its completion
// records whether the portal refused, then lets cut() find the part's pixels. The screens' places
// are read only when the picture arrives.
std::vector<QRect> outputPlaces() {
  std::vector<QRect> places;
  for (const QScreen *screen : QGuiApplication::screens()) {
    places.push_back(screen->geometry());
  }
  return places;
}

} // namespace

PortalScreenCapture::PortalScreenCapture(MainQueue &queue, std::shared_ptr<CaptureAccess> access,
                                         DesktopSession::Windows windows, std::shared_ptr<const OutputScales> scales)
    : CompositorScreenCapture(queue, windows, std::move(scales)), access_(std::move(access)) {}

void PortalScreenCapture::read(const WaylandContent::Place &place, const CaptureConfiguration &,
                               std::function<void(ImageResult)> done) {
  const QRect wanted = place.region.translated(place.screen->geometry().topLeft());
  // The completion holds its own share of `access` and no `this`, so it can run after this object
  // is gone.
  PortalScreenshot::take(ScreencopyLink::requestTimeout, [access = access_, wanted,
                                                          done = std::move(done)](PortalScreenshot::Result taken) {
    if (const auto *problem = std::get_if<PortalScreenshot::Failure>(&taken)) {
      // A timeout or other failure writes false here, so an earlier refusal does not outlast it.
      access->refused = problem->refused;
      done(CaptureFailure{problem->refused
                              ? QCoreApplication::translate("PortalScreenCapture",
                                                            "The desktop did not allow Vistel to take a screenshot.")
                              : problem->text});
      return;
    }
    access->refused = false;
    const QImage part = cut(std::get<QImage>(taken), outputPlaces(), wanted);
    if (part.isNull()) {
      done(CaptureFailure{QCoreApplication::translate("PortalScreenCapture",
                                                      "The desktop's screenshot does not show all of its screens.")});
      return;
    }
    done(part);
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
  // Screens of 1920x1080 and 2560x1440 side by side span 4480x1440: a picture of 8960x2880 gives
  // scale 2 and passes, while one of 2560x1440 is some 617 rows off. The tolerance is one logical
  // unit.
  if (std::abs(desktop.height() - bounds.height() * scale) > scale) {
    return {};
  }
  // The picture's first pixel is the top left of the bounds, not the logical origin: with bounds
  // from x -1920, x 100 becomes 2020.
  const QRect pixels = OutputScale::devicePixels(wanted.translated(-bounds.topLeft()), scale);
  return desktop.copy(pixels & desktop.rect());
}
