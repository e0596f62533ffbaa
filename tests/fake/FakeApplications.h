// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/Applications.h"

#include <functional>
#include <set>
#include <vector>

// Applications a test puts in front; records every activation in order.
class FakeApplications : public Applications {
public:
  std::optional<RunningApplication> frontmostApplication() const override { return frontmost; }
  // Only `running` decides the answer. The window number is not checked and comes straight back:
  // with 7 in `running`, asking for (7, 30) gives {7, 30}, and asking for (8, 30) gives nothing.
  std::optional<RunningApplication> runningApplication(int64_t processIdentifier, uint32_t window) const override {
    if (running.count(processIdentifier) == 0) {
      return std::nullopt;
    }
    return RunningApplication{processIdentifier, window};
  }
  void activate(const RunningApplication &application) override {
    activated.push_back(application);
    // The callback runs while `frontmost` still holds the previous application. Whatever it
    // assigns to `frontmost` is overwritten once it returns.
    if (onActivate) {
      onActivate(application);
    }
    frontmost = application;
  }
  int64_t currentProcessIdentifier() const override { return ownProcess; }

  std::optional<RunningApplication> frontmost;
  std::set<int64_t> running;
  std::vector<RunningApplication> activated;
  int64_t ownProcess = 4242;
  std::function<void(const RunningApplication &)> onActivate;
};
