// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>

// Work done off the main thread, one job after another in the order given, so that the
// main thread never waits for it. A job hands its result back through the main queue.
class WorkQueue {
public:
  virtual ~WorkQueue() = default;
  virtual void run(std::function<void()> job) = 0;
};
