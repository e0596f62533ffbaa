// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A real selection session (probe_selection) on a private X server with two monitors of
// different sizes, driven through XTest.
#include "XSession.h"

#include <QColor>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

namespace {

// X11 layout: L 1280x800 at the origin (primary), R 1024x600 to its right, 100 lower.
// In global points (y up from the bottom of L): L = (0, 0, 1280, 800), R = (1280, 100, 1024, 600).
XSession::Options twoMonitors() {
  XSession::Options options;
  options.width = 2304;
  options.height = 800;
  options.monitors = {{"L", 0, 0, 1280, 800, true}, {"R", 1280, 100, 1024, 600, false}};
  options.windowManager = true;
  return options;
}

// The probe's last line that starts with `prefix`, once there is one.
std::string lineStarting(const ChildProcess &probe, const std::string &prefix) {
  std::string found;
  waitUntil([&] {
    std::istringstream lines(probe.stdoutText());
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind(prefix, 0) == 0) {
        found = line;
      }
    }
    return !found.empty();
  });
  return found;
}

ChildProcess &startProbe(XSession &session, const std::vector<std::string> &options = {}) {
  std::vector<std::string> argv{XSession::binary("probe_selection"), "--verbose"};
  argv.insert(argv.end(), options.begin(), options.end());
  ChildProcess &probe = session.start(argv);
  EXPECT_TRUE(probe.waitForOutput("ready 2")) << probe.stdoutText() << probe.stderrText();
  return probe;
}

// Presses at `from`, drags to `to` and waits until the session shows `selection` there.
void drag(XSession &session, const ChildProcess &probe, int fromX, int fromY, int toX, int toY,
          const std::string &selection) {
  ASSERT_TRUE(session.mouseMove(fromX, fromY));
  ASSERT_TRUE(session.mouseDown());
  ASSERT_TRUE(probe.waitForOutput("event 1 ")) << probe.stdoutText();
  ASSERT_TRUE(session.mouseMove(toX, toY));
  ASSERT_TRUE(probe.waitForOutput("selection " + selection + "\n")) << probe.stdoutText();
}

TEST(SelectionOnScreen, DragGivesTheAreaInGlobalPointsOnTheMouseDownScreenOverAPictureOfTheScreen) {
  XSession session(twoMonitors());
  // A known picture under the overlay: four coloured quadrants over the whole root.
  ChildProcess &picture = session.start({XSession::binary("probe_picture"), "--rect", "0,0,2304,800"});
  ASSERT_TRUE(picture.waitForOutput("shown"));
  ChildProcess &probe = startProbe(session);

  drag(session, probe, 1400, 200, 1600, 500, "1400 300 200 300");
  // Mid-drag the screen shows the picture, dimmed around the clear selection: not black.
  // The session reports the selection before the overlay has painted it.
  QImage screen;
  QColor outside; // green quadrant, dimmed
  QColor inside;  // green quadrant, clear
  EXPECT_TRUE(waitUntil([&] {
    screen = session.grabRoot();
    outside = QColor(screen.pixel(1300, 150));
    inside = QColor(screen.pixel(1500, 350));
    return outside.green() > 200 && inside.green() > outside.green() && inside.red() + inside.blue() < 20;
  })) << "outside "
      << outside.name().toStdString() << ", inside " << inside.name().toStdString();
  screen.save(QString::fromStdString(session.directory() + "/mid-drag.png"));
  // The monitor with the selection, as the README shows the overlay (scripts/readme-pictures).
  std::filesystem::create_directories(VISTEL_TEST_ARTIFACTS);
  screen.copy(1280, 100, 1024, 600).save(QStringLiteral(VISTEL_TEST_ARTIFACTS "/e2e-overlay-mid-drag.png"));

  ASSERT_TRUE(session.mouseUp());
  const std::string result = lineStarting(probe, "area ");
  EXPECT_EQ(result.substr(0, result.find(" screen ")), "area 1400 300 200 300") << probe.stdoutText();
  EXPECT_EQ(result.substr(result.rfind(' ') + 1), "R") << result;
  EXPECT_EQ(probe.waitForExit(std::chrono::seconds(30)), 0);
}

TEST(SelectionOnScreen, DraggingPastTheEdgeStaysOnTheScreenWhereTheMouseWentDown) {
  XSession session(twoMonitors());
  ChildProcess &probe = startProbe(session);
  // From L at x11 (1200, 700) into R: clamped to L's right edge at 1280.
  drag(session, probe, 1200, 700, 1500, 780, "1200 20 80 80");
  ASSERT_TRUE(session.mouseUp());
  const std::string result = lineStarting(probe, "area ");
  EXPECT_EQ(result.substr(0, result.find(" screen ")), "area 1200 20 80 80") << probe.stdoutText();
  EXPECT_EQ(result.substr(result.rfind(' ') + 1), "L") << result;
}

// The frame of a managed window in global points, decorations included, from the X server.
std::string globalFrame(const XSession &session, const std::string &id) {
  const std::string info = session.run({"xwininfo", "-id", id}).out;
  const auto value = [&](const std::string &key) {
    const size_t at = info.find(key);
    return at == std::string::npos ? -1 : std::stoi(info.substr(at + key.size()));
  };
  const int x = value("Absolute upper-left X:");
  const int y = value("Absolute upper-left Y:");
  const int width = value("Width:");
  const int height = value("Height:");
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
  const std::string extents = session.run({"xprop", "-id", id, "_NET_FRAME_EXTENTS"}).out;
  if (std::sscanf(extents.c_str(), "_NET_FRAME_EXTENTS(CARDINAL) = %d, %d, %d, %d", &left, &right, &top, &bottom) !=
      4) {
    return "no frame extents: " + extents;
  }
  std::ostringstream frame;
  frame << x - left << ' ' << 800 - (y + height + bottom) << ' ' << width + left + right << ' '
        << height + top + bottom;
  return frame.str();
}

TEST(SelectionOnScreen, ClickingAKnownWindowGivesItsWindowInfo) {
  XSession session(twoMonitors());
  ChildProcess &target =
      session.start({XSession::binary("probe_picture"), "--rect", "1400,250,500,300", "--title", "Known Window"});
  ASSERT_TRUE(target.waitForOutput("shown"));
  std::vector<std::string> ids;
  ASSERT_TRUE(waitUntil([&] {
    ids = session.findWindows("^Known Window$");
    return ids.size() == 1 &&
           session.run({"xprop", "-id", ids[0], "_NET_FRAME_EXTENTS"}).out.find('=') != std::string::npos;
  }));
  const std::string frame = globalFrame(session, ids[0]);

  ChildProcess &probe = startProbe(session, {"--mode", "window"});
  ASSERT_TRUE(session.mouseMove(1650, 400));
  ASSERT_TRUE(probe.waitForOutput("hover " + ids[0] + "\n")) << probe.stdoutText();
  ASSERT_TRUE(session.click());
  const std::string expected =
      "window " + ids[0] + " " + std::to_string(target.pid()) + " " + frame + " probe_picture|Known Window";
  EXPECT_EQ(lineStarting(probe, "window "), expected) << probe.stdoutText();
}

TEST(SelectionOnScreen, EscapeAndARightClickCancel) {
  XSession session(twoMonitors());
  ChildProcess &area = startProbe(session);
  ASSERT_TRUE(session.key("Escape"));
  EXPECT_EQ(lineStarting(area, "cancelled"), "cancelled") << area.stdoutText();
  EXPECT_EQ(area.waitForExit(std::chrono::seconds(30)), 0);

  ChildProcess &window = startProbe(session, {"--mode", "window"});
  ASSERT_TRUE(session.mouseMove(300, 300));
  ASSERT_TRUE(session.click(3));
  EXPECT_EQ(lineStarting(window, "cancelled"), "cancelled") << window.stdoutText();
}

} // namespace
