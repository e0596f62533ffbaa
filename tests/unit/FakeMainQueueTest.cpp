// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fake/FakeMainQueue.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Drives the fake queue's clock by hand with advance() to check the order of tasks, cancellation
// and repetition.
TEST(FakeMainQueue, RunsInTimeOrderAndHonoursCancellation) {
  FakeMainQueue queue;
  std::vector<int> ran;
  queue.postAfter(0.3, [&] { ran.push_back(3); });
  auto cancelled = queue.postAfter(0.2, [&] { ran.push_back(2); });
  queue.post([&] {
    ran.push_back(1);
    queue.post([&] { ran.push_back(11); });
  });
  EXPECT_TRUE(ran.empty()) << "a post runs on a later turn";
  cancelled->cancel();
  // Reaches neither 0.3 nor a task posted later, yet runs the one posted from within a task.
  queue.advance(0.25);
  EXPECT_EQ(ran, (std::vector<int>{1, 11}));
  queue.advance(0.05);
  EXPECT_EQ(ran, (std::vector<int>{1, 11, 3}));
  EXPECT_DOUBLE_EQ(queue.now(), 0.3);
}

TEST(FakeMainQueue, RepeatingTimerFiresUntilCancelled) {
  FakeMainQueue queue;
  int ticks = 0;
  auto timer = queue.repeatEvery(1.0 / 60, [&] { ++ticks; });
  // Six periods of 1/60 make exactly 0.1, so a tick due at the end counts.
  queue.advance(0.1);
  EXPECT_EQ(ticks, 6);
  timer->cancel();
  queue.advance(1);
  EXPECT_EQ(ticks, 6);
  EXPECT_EQ(queue.pendingCount(), 0U);
}

} // namespace
