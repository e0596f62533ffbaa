// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/wayland/capture/CompositorScreenSnapshot.h"

#include <memory>

class ScreencopyLink;

// What the outputs show, read through wlr-screencopy.
class WaylandScreenSnapshot : public CompositorScreenSnapshot {
public:
  explicit WaylandScreenSnapshot(std::shared_ptr<ScreencopyLink> link);

  QImage take(const QRectF &globalFrame) override;
  // Reads every output once: the compositor and this program then hold warm buffers.
  void prepare() override;

private:
  std::shared_ptr<ScreencopyLink> link_;
};
