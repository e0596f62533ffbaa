// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "XSession.h"

#include <QColor>
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

// Matches whole entries only: "text/plain;charset=utf-8" in the list does not count as
// "text/plain".
bool contains(const std::vector<std::string> &list, const std::string &item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

TEST(XSessionTest, BringsUpMonitorsWindowManagerTrayAndBus) {
  XSession::Options options;
  options.width = 2560;
  options.height = 800;
  // The two monitors tile the 2560 × 800 root without gap or overlap: R starts at x = 1280, where
  // L ends.
  options.monitors = {{"L", 0, 0, 1280, 800, true}, {"R", 1280, 0, 1280, 800, false}};
  options.windowManager = true;
  options.tray = true;
  options.dbus = true;
  XSession session(options);

  const CommandResult monitors = session.run({"xrandr", "--listmonitors"});
  EXPECT_NE(monitors.out.find("Monitors: 2"), std::string::npos) << monitors.out;
  // xrandr puts an asterisk before the primary monitor's name, so this checks the primary flag as
  // well as the name.
  EXPECT_NE(monitors.out.find("*L"), std::string::npos) << monitors.out;

  // The bus daemon answers ListNames itself, so no other service has to be running.
  const CommandResult names = session.run({"dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                                           "/org/freedesktop/DBus", "org.freedesktop.DBus.ListNames"});
  EXPECT_TRUE(names.ok()) << names.err;

  // The mask drops the set-id and sticky bits; what remains must be exactly 0700, as XDG requires
  // of a runtime directory.
  EXPECT_EQ(std::filesystem::status(session.runtimeDir()).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);
  const std::vector<std::string> environment = session.environment();
  EXPECT_TRUE(contains(environment, "HOME=" + session.home()));
  EXPECT_TRUE(contains(environment, "XDG_CONFIG_HOME=" + session.home() + "/.config"));
}

TEST(XSessionTest, ShowsAKnownPictureAndReadsThePixelsBack) {
  XSession session;
  ChildProcess &picture = session.start({XSession::binary("probe_picture"), "--rect", "100,50,200,100"});
  ASSERT_TRUE(picture.waitForOutput("shown"));

  // Grabs the root anew on each call, so polling sees fresh pixels.
  const auto colourAt = [&](int x, int y) { return QColor(session.grabRoot().pixel(x, y)); };
  // The rectangle spans x 100–299 and y 50–149, so each of the four points falls in a different
  // quadrant. Only the first is waited for.
  ASSERT_TRUE(waitUntil([&] { return colourAt(120, 60) == QColor(255, 0, 0); }));
  EXPECT_EQ(colourAt(280, 60), QColor(0, 255, 0));
  EXPECT_EQ(colourAt(120, 140), QColor(0, 0, 255));
  EXPECT_EQ(colourAt(280, 140), QColor(255, 255, 255));
  EXPECT_EQ(session.grab(100, 50, 200, 100).size(), QSize(200, 100));
}

TEST(XSessionTest, ReadsTheClipboardAndMovesThePointer) {
  XSession session;
  session.offerClipboard("hello, clipboard", "text/plain");
  EXPECT_TRUE(contains(session.clipboardTargets(), "text/plain"));
  // An empty optional compares unequal to the text, so a failed read fails the expectation without
  // throwing.
  EXPECT_EQ(session.clipboardBytes("text/plain"), "hello, clipboard");

  ASSERT_TRUE(session.mouseMove(321, 123));
  // Differing x and y values would expose swapped coordinates.
  EXPECT_NE(session.run({"xdotool", "getmouselocation"}).out.find("x:321 y:123"), std::string::npos);
}

} // namespace
