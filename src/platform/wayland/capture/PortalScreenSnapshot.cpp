// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/capture/PortalScreenSnapshot.h"

#include "platform/MainQueue.h"
#include "platform/wayland/capture/CaptureAccess.h"
#include "platform/wayland/capture/PortalScreenCapture.h"
#include "platform/wayland/capture/ScreencopyLink.h"
#include "platform/wayland/client/OutputScale.h"
#include "platform/wayland/client/OutputScales.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtDebug>
#include <algorithm>

namespace {

// Cuts the areas asked for in one turn of the main queue from a single portal picture. The first
// take() calls ask_, stores the picture with the screen layout in taken_ and posts the reset;
// later calls in that turn use the same pair. Each area is mapped to logical space, cut by
// PortalScreenCapture::cut() and resized where its output's scale calls for it.
PortalScreenSnapshot::Layout currentLayout(const OutputScales &scales) {
  PortalScreenSnapshot::Layout layout{GlobalSpace::current(), {}};
  for (const QScreen *screen : QGuiApplication::screens()) {
    layout.outputs.push_back({screen->geometry(), scales.of(*screen)});
  }
  return layout;
}

} // namespace

PortalScreenSnapshot::PortalScreenSnapshot(MainQueue &queue, std::shared_ptr<CaptureAccess> access,
                                           std::shared_ptr<const OutputScales> scales)
    : PortalScreenSnapshot(
          queue, std::move(access), [] { return PortalScreenshot::takeWaiting(ScreencopyLink::requestTimeout); },
          [scales = std::move(scales)] { return currentLayout(*scales); }) {}

PortalScreenSnapshot::PortalScreenSnapshot(MainQueue &queue, std::shared_ptr<CaptureAccess> access, Ask ask,
                                           Outputs layout)
    : queue_(queue), access_(std::move(access)), ask_(std::move(ask)), layout_(std::move(layout)),
      taken_(std::make_shared<std::optional<Taken>>()) {}

QImage PortalScreenSnapshot::take(const QRectF &globalFrame) {
  // A failed request is kept too, as a null desktop, so the other outputs of this turn do not wait
  // for the portal again.
  if (!*taken_) {
    PortalScreenshot::Result answer = ask_();
    QImage desktop;
    if (const auto *problem = std::get_if<PortalScreenshot::Failure>(&answer)) {
      access_->refused = problem->refused;
      // The area is then read when it is chosen.
      none(problem->text);
    } else {
      access_->refused = false;
      desktop = std::get<QImage>(std::move(answer));
    }
    *taken_ = Taken{std::move(desktop), layout_()};
    // The task shares ownership of the slot, so it can still run after this object is destroyed.
    queue_.post([taken = taken_] { taken->reset(); });
  }
  const Taken &taken = **taken_;
  if (taken.desktop.isNull()) {
    return {};
  }
  // The space stored with the picture is used, so all areas of a turn are mapped by the same
  // layout. Fractional edges round outwards: 10.4 to 20.2 becomes 10 to 21.
  const QRect logical = taken.layout.space.fromGlobal(globalFrame).toAlignedRect();
  std::vector<QRect> places;
  for (const Output &output : taken.layout.outputs) {
    places.push_back(output.logical);
  }
  QImage picture = PortalScreenCapture::cut(taken.desktop, places, logical);
  if (picture.isNull() || logical.isEmpty()) {
    qWarning() << "No picture of the screen: the desktop's screenshot does not show" << logical;
    return {};
  }
  // The portal draws the whole desktop at one scale, the largest: an output of a smaller
  // one gets its own number of device pixels back, resampled twice on the way.
  const auto output = std::find_if(taken.layout.outputs.begin(), taken.layout.outputs.end(),
                                   [&](const Output &candidate) { return candidate.logical.contains(logical); });
  // With outputs at scales 2 and 1, a 300x200 area on the second is cut as 600x400 and shrunk to
  // 300x200. An area across two outputs lies within neither and keeps the portal's scale.
  if (output != taken.layout.outputs.end()) {
    const QSize devicePixels = OutputScale::devicePixels(QRect(QPoint(), logical.size()), output->scale).size();
    if (picture.size() != devicePixels) {
      picture = picture.scaled(devicePixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
  }
  return atOutputScale(std::move(picture), logical);
}
