// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/ScreenSnapshot.h"

#include <memory>

class ScreencopyLink;

// What the outputs show, read through wlr-screencopy. A Wayland client cannot see
// through its own windows to other clients' pixels, so the selection always shows this
// picture, frozen at the moment it was taken.
class WaylandScreenSnapshot : public ScreenSnapshot {
public:
  explicit WaylandScreenSnapshot(std::shared_ptr<ScreencopyLink> link);

  bool composites() const override { return false; }
  bool selectsFromPicture() const override { return true; }
  QImage take(const QRectF &globalFrame) override;

private:
  std::shared_ptr<ScreencopyLink> link_;
};
