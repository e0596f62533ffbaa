// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/capture/WaylandScreenCapture.h"

#include "platform/wayland/capture/ScreencopyLink.h"

#include <QScreen>

// Reads the pixels of a place with one blocking screencopy request. The connection is asked of the
// shared link at every read, since the link may have made a new one. Either step can yield an
// error text instead of its value, which ends the read as a CaptureFailure. On each path `done` is
// called once, before read returns.
WaylandScreenCapture::WaylandScreenCapture(MainQueue &queue, std::shared_ptr<ScreencopyLink> link,
                                           DesktopSession::Windows windows, std::shared_ptr<const OutputScales> scales)
    : CompositorScreenCapture(queue, windows, std::move(scales)), link_(std::move(link)) {}

void WaylandScreenCapture::read(const WaylandContent::Place &place, const CaptureConfiguration &configuration,
                                std::function<void(ImageResult)> done) {
  auto connection = link_->connection();
  if (const auto *problem = std::get_if<QString>(&connection)) {
    done(CaptureFailure{*problem});
    return;
  }
  Screencopy::Result copied =
      std::get<Screencopy *>(connection)
          ->capture(place.screen->name(), place.region, configuration.showsCursor, ScreencopyLink::requestTimeout);
  if (const auto *problem = std::get_if<QString>(&copied)) {
    done(CaptureFailure{*problem});
    return;
  }
  done(std::get<QImage>(std::move(copied)));
}
