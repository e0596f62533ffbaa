// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "capture/ScreenGrabber.h"
#include "fake/FakeDesktop.h"
#include "hotkeys/HotKeyManager.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>

namespace {

// Checks how screen areas and windows are grabbed, with a fake capture service standing in for the
// desktop. A test fills the service's lists of displays and windows, starts a grab through the
// fixture's helpers, and reads both the returned result and the request that reached the service.
// The grabber completes on the main queue, so the fake queue has to be turned before there is a
// result. The process ID below is given to the grabber as its own and is also listed among the
// running applications, which lets the tests see it excluded from a picture.
constexpr qint64 ownPid = 4242;

class ScreenGrabberTest : public ::testing::Test {
protected:
  // The own process sits between two foreign ones, so a filter that excluded the first, the last
  // or all of the applications would fail the area test.
  ScreenGrabberTest() { capture().content.applications = {{17}, {ownPid}, {99}}; }
  FakeScreenCapture &capture() { return fake.screenCapture; }

  // Runs a grab to its end and returns what the completion got.
  GrabResult finish(const std::function<void(GrabCompletion)> &start) {
    // Stays empty until the completion runs, which lets the helper tell a missing answer, an early
    // one and a second one apart.
    std::optional<GrabResult> result;
    start([&](GrabResult r) {
      EXPECT_FALSE(result) << "the completion runs once";
      result = std::move(r);
    });
    // Checked before the queue is turned: a completion called from inside the capture call would
    // already have filled the result.
    EXPECT_FALSE(result) << "the answer comes on a later turn of the main queue";
    fake.queue.runPending();
    EXPECT_TRUE(result);
    // The expectation above does not end the function, so a null image is returned when no answer
    // came, instead of reading an empty optional.
    return result.value_or(GrabResult(QImage()));
  }
  GrabResult area(const QRectF &rect, const ScreenInfo &screen) {
    return finish([&](GrabCompletion c) { grabber.captureArea(rect, screen, std::move(c)); });
  }

  // Members are built in this order and hold references to earlier ones: the settings need the
  // fakes and the hot keys, and the grabber needs the settings. Moving the fakes down would hand
  // out references to objects not yet built.
  FakeDesktop fake;
  HotKeyManager hotKeys{fake.hotKeys};
  Settings settings{fake.preferences, fake.loginItem, hotKeys, fake.eventMonitor, fake.sound};
  ScreenGrabber grabber{fake.screenCapture, settings, ownPid};
};

// One area grab: the screen frame and the area are in global points, the expected width and height
// in pixels. For example, 100 by 50 points at scale 2 gives 200 by 100 pixels.
struct AreaCase {
  const char *name;
  QRectF screenFrame;
  double scale;
  QRectF rect;
  int width;
  int height;
};

// Sizes are points times scale, rounded, with a minimum of one pixel: 0.2 points gives 1, not 0.
// The case of 10.5 by 2.5 expects 11 by 3; rounding halves to the even number would give 10 by 2.
TEST_F(ScreenGrabberTest, AreaRequests) {
  const AreaCase cases[] = {
      {"scale 2 doubles the pixels", {0, 0, 1440, 900}, 2, {10, 20, 100, 50}, 200, 100},
      {"scale 1", {0, 0, 1440, 900}, 1, {10, 20, 100, 50}, 100, 50},
      {"0.2 points wide is still one pixel", {0, 0, 1440, 900}, 1, {5, 5, 0.2, 10}, 1, 10},
      {"half a pixel rounds away from zero", {0, 0, 1440, 900}, 1, {0, 0, 10.5, 2.5}, 11, 3},
      {"screen right of the primary", {1920, 0, 1440, 900}, 1, {2000, 700, 300, 100}, 300, 100},
      {"full screen below the primary", {0, -900, 1440, 900}, 2, {0, -900, 1440, 900}, 2880, 1800},
  };
  for (const AreaCase &c : cases) {
    SCOPED_TRACE(c.name);
    FakeScreens screens;
    const ScreenInfo screen = screens.add(c.screenFrame, c.scale, 7);
    // The wanted display comes second, so taking the first one listed instead of matching the ID
    // would fail.
    capture().content.displays = {{3}, {7}};
    // Requests pile up in the fake across cases; without this the count of one below would fail
    // from the second case on.
    capture().requests.clear();
    const GrabResult result = area(c.rect, screen);
    ASSERT_TRUE(std::holds_alternative<QImage>(result));
    EXPECT_EQ(std::get<QImage>(result).size(), QSize(c.width, c.height));
    ASSERT_EQ(capture().requests.size(), 1U);
    const auto &request = capture().requests.front();
    EXPECT_EQ(request.filter.kind, CaptureFilter::Kind::display);
    EXPECT_EQ(request.filter.displayID, 7U);
    EXPECT_EQ(request.filter.excludedProcessIDs, std::vector<qint64>{ownPid}) << "only the own application";
    EXPECT_EQ(request.configuration.sourceRect, c.rect) << "the area goes in global points";
    EXPECT_EQ(request.configuration.width, c.width);
    EXPECT_EQ(request.configuration.height, c.height);
  }
  // The content queries are not cleared between cases, so this covers the whole table at once.
  EXPECT_TRUE(std::all_of(capture().contentQueries.begin(), capture().contentQueries.end(), [](bool b) { return b; }))
      << "area captures list on-screen windows only";
}

TEST_F(ScreenGrabberTest, PointerFollowsTheSettingOnEveryAreaCallAndNeverInAWindow) {
  fake.screens.add({0, 0, 800, 600});
  capture().content.displays = {{1}};
  capture().content.windows = {{55, {300, 200}, 2}};
  // Going on, off and on again shows that the setting is read at each grab and not remembered from
  // the first.
  for (bool show : {true, false, true}) {
    settings.setShowCursor(show);
    area({0, 0, 10, 10}, fake.screens.list.front());
    EXPECT_EQ(capture().requests.back().configuration.showsCursor, show);
  }
  // Turned on first, so the missing pointer in the window grab cannot come from the setting.
  settings.setShowCursor(true);
  finish([&](GrabCompletion c) { grabber.captureWindow(55, std::move(c)); });
  EXPECT_FALSE(capture().requests.back().configuration.showsCursor);
}

TEST_F(ScreenGrabberTest, WindowIsTakenWholeAtItsOwnDensityWithoutShadow) {
  // The window's own scale decides the size: 300.25 by 200.5 points at scale 2 is 600.5 by 401
  // pixels, rounded to 601 by 401. The other window, with scale 1, comes first to catch a lookup
  // that ignores the ID.
  capture().content.windows = {{54, {10, 10}, 1}, {55, {300.25, 200.5}, 2}};
  const GrabResult result = finish([&](GrabCompletion c) { grabber.captureWindow(55, std::move(c)); });
  ASSERT_TRUE(std::holds_alternative<QImage>(result));
  EXPECT_EQ(std::get<QImage>(result).size(), QSize(601, 401));
  const auto &request = capture().requests.back();
  EXPECT_EQ(request.filter.kind, CaptureFilter::Kind::window);
  EXPECT_EQ(request.filter.windowID, 55U);
  EXPECT_TRUE(request.configuration.ignoreShadowsSingleWindow);
  EXPECT_EQ(capture().contentQueries, std::vector<bool>{false}) << "windows off screen are listed too";
}

TEST_F(ScreenGrabberTest, Failures) {
  // The screen has display ID 9 while the service lists 1 and 2, so the area grab fails in the
  // lookup.
  const ScreenInfo screen = fake.screens.add({0, 0, 800, 600}, 1, 9);
  capture().content.displays = {{1}, {2}};
  capture().content.windows = {{1, {5, 5}, 1}};

  GrabResult result = area({0, 0, 10, 10}, screen);
  ASSERT_TRUE(std::holds_alternative<GrabFailure>(result));
  EXPECT_EQ(std::get<GrabFailure>(result).error, GrabError::noDisplay);
  EXPECT_EQ(std::get<GrabFailure>(result).localizedDescription, "The display could not be found.");

  // A screen with display ID 0 gets the same error as one whose display is not listed.
  ScreenInfo unnumbered = screen;
  unnumbered.displayID = 0;
  EXPECT_EQ(std::get<GrabFailure>(area({0, 0, 10, 10}, unnumbered)).error, GrabError::noDisplay);

  result = finish([&](GrabCompletion c) { grabber.captureWindow(2, std::move(c)); });
  ASSERT_TRUE(std::holds_alternative<GrabFailure>(result));
  EXPECT_EQ(std::get<GrabFailure>(result).error, GrabError::noWindow);
  EXPECT_EQ(std::get<GrabFailure>(result).localizedDescription, "The window is no longer available.");
  EXPECT_TRUE(capture().requests.empty()) << "nothing is captured after a lookup fails";

  // Display 9 is now listed, so the lookup succeeds and the grab gets as far as the capture that
  // fails.
  capture().content.displays = {{9}};
  capture().captureFailure = CaptureFailure{"The X server went away."};
  result = area({0, 0, 10, 10}, screen);
  ASSERT_TRUE(std::holds_alternative<GrabFailure>(result));
  EXPECT_FALSE(std::get<GrabFailure>(result).error) << "the service's failure is passed on unchanged";
  EXPECT_EQ(std::get<GrabFailure>(result).localizedDescription, "The X server went away.");

  // The capture failure is still set and window 1 is listed, yet the content message comes back:
  // listing the content comes before capturing and ends the grab when it fails.
  capture().contentFailure = CaptureFailure{"No content."};
  result = finish([&](GrabCompletion c) { grabber.captureWindow(1, std::move(c)); });
  EXPECT_EQ(std::get<GrabFailure>(result).localizedDescription, "No content.");
}

} // namespace
