// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/wayland/capture/CompositorScreenCapture.h"

#include <QImage>
#include <QRect>
#include <memory>
#include <vector>

class MainQueue;
struct CaptureAccess;

// Screen capture through the org.freedesktop.portal.Screenshot portal (GNOME, and any
// desktop with a portal backend), without its dialog: the portal pictures every output at
// once and the part asked for is cut from it. A refusal is noted in `access`. Answers come
// on a later turn of the main queue.
class PortalScreenCapture : public CompositorScreenCapture {
public:
  PortalScreenCapture(MainQueue &queue, std::shared_ptr<CaptureAccess> access, DesktopSession::Windows windows,
                      std::shared_ptr<const OutputScales> scales);

  // The logical rectangle `wanted` cut from a picture of the whole desktop, whose outputs
  // lie at `outputs` (logical); a null image when the picture does not show all of them.
  static QImage cut(const QImage &desktop, const std::vector<QRect> &outputs, const QRect &wanted);

private:
  void read(const WaylandContent::Place &place, const CaptureConfiguration &configuration,
            std::function<void(ImageResult)> done) override;

  std::shared_ptr<CaptureAccess> access_;
};
