// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/wayland/capture/CompositorScreenCapture.h"

#include <memory>

class MainQueue;
struct CaptureAccess;

// Screen capture through KWin's ScreenShot2 D-Bus interface (Plasma 5.27 and 6): a whole
// output, or a rectangle of one, at its device pixels. A refusal (this program is not
// authorised by its desktop file) is noted in `access`. Answers come on a later turn of
// the main queue.
class KWinScreenCapture : public CompositorScreenCapture {
public:
  KWinScreenCapture(MainQueue &queue, std::shared_ptr<CaptureAccess> access, DesktopSession::Windows windows,
                    std::shared_ptr<const OutputScales> scales);

private:
  void read(const WaylandContent::Place &place, const CaptureConfiguration &configuration,
            std::function<void(ImageResult)> done) override;

  std::shared_ptr<CaptureAccess> access_;
};
