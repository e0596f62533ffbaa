// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/Applications.h"

// Wayland tells a client nothing about other clients' windows, so no application is
// known to be in front and none is brought forward again.
class WaylandApplications : public Applications {
public:
  std::optional<RunningApplication> frontmostApplication() const override { return std::nullopt; }
  std::optional<RunningApplication> runningApplication(int64_t, uint32_t) const override { return std::nullopt; }
  void activate(const RunningApplication &) override {}
  int64_t currentProcessIdentifier() const override;
};
