// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/Applications.h"

#include <memory>

// Applications through the window manager (EWMH): the active window names the
// frontmost application by its _NET_WM_PID, and activating asks the window manager
// to make a window active.
class X11Applications : public Applications {
public:
  X11Applications();
  ~X11Applications() override;
  X11Applications(const X11Applications &) = delete;
  X11Applications &operator=(const X11Applications &) = delete;

  std::optional<RunningApplication> frontmostApplication() const override;
  std::optional<RunningApplication> runningApplication(int64_t processIdentifier, uint32_t window) const override;
  void activate(const RunningApplication &application) override;
  int64_t currentProcessIdentifier() const override;

private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};
