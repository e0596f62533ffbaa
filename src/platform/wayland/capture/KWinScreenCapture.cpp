// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/capture/KWinScreenCapture.h"

#include "platform/wayland/capture/CaptureAccess.h"
#include "platform/wayland/capture/KWinScreenShot.h"
#include "platform/wayland/capture/ScreencopyLink.h"

#include <QCoreApplication>
#include <QScreen>

// Reads a place through KWin and notes in the shared access record whether KWin refused. The call
// waits for KWin up to the link's request timeout, and done runs before read returns.
KWinScreenCapture::KWinScreenCapture(MainQueue &queue, std::shared_ptr<CaptureAccess> access,
                                     DesktopSession::Windows windows, std::shared_ptr<const OutputScales> scales)
    : CompositorScreenCapture(queue, windows, std::move(scales)), access_(std::move(access)) {}

void KWinScreenCapture::read(const WaylandContent::Place &place, const CaptureConfiguration &configuration,
                             std::function<void(ImageResult)> done) {
  const KWinScreenShot kwin(ScreencopyLink::requestTimeout);
  const QRect output = place.screen->geometry();
  // The region counts from its output's corner, while captureArea is given desktop coordinates. On
  // an output at (1920, 0), a region at (100, 50) becomes (2020, 50); a region covering the output
  // is asked for by name.
  const KWinScreenShot::Result taken =
      place.region == QRect(QPoint(0, 0), output.size())
          ? kwin.captureScreen(place.screen->name(), configuration.showsCursor)
          : kwin.captureArea(place.region.translated(output.topLeft()), configuration.showsCursor);
  if (const auto *problem = std::get_if<KWinScreenShot::Failure>(&taken)) {
    // Other failures, such as a timeout, clear an earlier refusal too.
    access_->refused = problem->refused;
    if (problem->refused) {
      done(CaptureFailure{
          QCoreApplication::translate("KWinScreenCapture", "KWin does not allow Vistel to take screenshots.")});
      return;
    }
    done(CaptureFailure{problem->text});
    return;
  }
  access_->refused = false;
  done(std::get<QImage>(taken));
}
