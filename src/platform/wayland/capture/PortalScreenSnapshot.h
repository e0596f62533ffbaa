// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/qt/GlobalSpace.h"
#include "platform/wayland/capture/CompositorScreenSnapshot.h"
#include "platform/wayland/capture/PortalScreenshot.h"

#include <QRect>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class MainQueue;
class OutputScales;
struct CaptureAccess;

// What the outputs show, read through the Screenshot portal, which pictures the whole
// desktop at once: one request serves every output of a selection's start, and its picture
// is dropped on the next turn of the main queue, so the next selection asks again. The main
// thread waits for the answer without running its event loop. A refusal is noted in `access`.
class PortalScreenSnapshot : public CompositorScreenSnapshot {
public:
  struct Output {
    QRect logical;
    double scale = 1;
  };
  struct Layout {
    GlobalSpace space;
    std::vector<Output> outputs;
  };
  using Ask = std::function<PortalScreenshot::Result()>;
  using Outputs = std::function<Layout()>;

  PortalScreenSnapshot(MainQueue &queue, std::shared_ptr<CaptureAccess> access,
                       std::shared_ptr<const OutputScales> scales);
  // The desktop's picture from `ask`, its outputs from `layout`.
  PortalScreenSnapshot(MainQueue &queue, std::shared_ptr<CaptureAccess> access, Ask ask, Outputs layout);

  QImage take(const QRectF &globalFrame) override;

private:
  struct Taken {
    QImage desktop; // null when the portal gave none
    Layout layout;
  };

  MainQueue &queue_;
  std::shared_ptr<CaptureAccess> access_;
  Ask ask_;
  Outputs layout_;
  // The picture of the turn in progress.
  std::shared_ptr<std::optional<Taken>> taken_;
};
