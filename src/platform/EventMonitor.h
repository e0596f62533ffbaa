// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/InputEvent.h"

#include <cstdint>
#include <functional>

using MonitorToken = uint64_t;

// Local event monitors: they see the events delivered to this application's own
// windows before those windows do, and may swallow them.
class EventMonitor {
public:
  // Returns true to let the event through, false to swallow it.
  using Handler = std::function<bool(const InputEvent &)>;
  virtual ~EventMonitor() = default;
  // `mask` is a union of InputEvent::maskOf(type). Returns 0 when no monitor could be added.
  virtual MonitorToken addLocalMonitor(uint64_t mask, Handler handler) = 0;
  virtual void removeMonitor(MonitorToken token) = 0;
};
