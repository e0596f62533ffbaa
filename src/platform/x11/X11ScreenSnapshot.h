// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/ScreenSnapshot.h"

#include <memory>

// Reads the root window's pixels (through shared memory when the server offers it) and
// asks whether a compositing manager holds the screen's _NET_WM_CM selection.
class X11ScreenSnapshot : public ScreenSnapshot {
public:
  X11ScreenSnapshot();
  ~X11ScreenSnapshot() override;
  X11ScreenSnapshot(const X11ScreenSnapshot &) = delete;
  X11ScreenSnapshot &operator=(const X11ScreenSnapshot &) = delete;

  bool composites() const override;
  // The X server shows the live screen once the overlay is gone.
  bool selectsFromPicture() const override { return false; }
  QImage take(const QRectF &globalFrame) override;
  // Where pictures are taken, every screen is read once to make the shared memory.
  void prepare() override;

private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};
