// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The real HUD on a private desktop: toasts and the card show where they should and
// never take the focus from the window the user works in.
#include "XSession.h"

#include <QColor>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

namespace {

struct Frame {
  int x = 0, y = 0, width = 0, height = 0;
};

std::optional<Frame> shownFrame(const ChildProcess &probe) {
  if (!probe.waitForOutput("shown ")) {
    return std::nullopt;
  }
  const std::string out = probe.stdoutText();
  std::istringstream line(out.substr(out.find("shown ") + 6));
  Frame frame;
  line >> frame.x >> frame.y >> frame.width >> frame.height;
  return frame;
}

// Keeps what the screen showed around a panel, for a look after the run.
void keep(XSession &session, const Frame &frame, const std::string &name) {
  std::filesystem::create_directories(VISTEL_TEST_ARTIFACTS);
  const QImage image = session.grab(frame.x - 40, frame.y - 40, frame.width + 40, frame.height + 40);
  EXPECT_TRUE(image.save(QString::fromStdString(std::string(VISTEL_TEST_ARTIFACTS "/") + name))) << name;
}

std::string activeWindow(const XSession &session) {
  return session.run({"xdotool", "getactivewindow"}).out;
}
std::string focusedWindow(const XSession &session) {
  return session.run({"xdotool", "getwindowfocus"}).out;
}

// Two monitors side by side and a normal window that has the focus.
struct FeedbackDesktop : ::testing::Test {
  static XSession::Options options() {
    XSession::Options o;
    o.width = 2560;
    o.height = 800;
    o.monitors = {{"L", 0, 0, 1280, 800, true}, {"R", 1280, 0, 1280, 800, false}};
    o.windowManager = true;
    return o;
  }

  void SetUp() override {
    ChildProcess &editor =
        session.start({XSession::binary("probe_picture"), "--rect", "100,100,600,400", "--title", "Editor"});
    ASSERT_TRUE(editor.waitForOutput("shown"));
    std::vector<std::string> ids;
    ASSERT_TRUE(waitUntil([&] { return !(ids = session.findWindows("^Editor$")).empty(); }));
    session.run({"xdotool", "windowactivate", "--sync", ids.front()});
    ASSERT_TRUE(waitUntil([&] { return !activeWindow(session).empty(); }));
    active = activeWindow(session);
    focused = focusedWindow(session);
  }

  XSession session{options()};
  std::string active;
  std::string focused;
};

// A known picture behind where the panels will show: its blue quarter (bottom-left)
// covers where the panel goes, so anything a panel draws outside its content would show.
void backdrop(XSession &session, int x, int y, int blueRight, int blueTop) {
  const int width = 2 * (blueRight - x);
  const int height = 2 * (blueTop - y);
  ChildProcess &picture = session.start(
      {XSession::binary("probe_picture"), "--rect",
       std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(width) + "," + std::to_string(height)});
  ASSERT_TRUE(picture.waitForOutput("shown"));
}

const QColor backdropBlue(0, 0, 255);

TEST_F(FeedbackDesktop, ToastShowsAtTheBottomRightOfThePointersMonitorAndLeavesTheFocusAlone) {
  backdrop(session, 1400, 0, 2600, 700);
  ASSERT_TRUE(session.mouseMove(1800, 300)); // on the right monitor
  // It stays until the checks are done: a toast of a second or two can be gone before a
  // loaded machine has looked at it.
  ChildProcess &probe =
      session.start({XSession::binary("probe_feedback"), "--toast", "Copied to clipboard", "--duration", "600"});
  const auto frame = shownFrame(probe);
  ASSERT_TRUE(frame) << probe.stderrText();
  EXPECT_EQ(frame->x + frame->width, 2560 - 16);
  EXPECT_EQ(frame->y + frame->height, 800 - 16);
  EXPECT_GT(frame->width, 100);
  EXPECT_LE(frame->width, 348);

  // The toast's material is on screen, and the editor still has the focus.
  const int cx = frame->x + frame->width / 2;
  const int cy = frame->y + 2;
  EXPECT_TRUE(waitUntil([&] { return QColor(session.grabRoot().pixel(cx, cy)).lightness() > 200; }));
  keep(session, *frame, "e2e-toast.png");
  // Outside its capsule the panel shows nothing, even without a compositor.
  EXPECT_EQ(QColor(session.grabRoot().pixel(frame->x, frame->y)), backdropBlue);
  EXPECT_EQ(activeWindow(session), active);
  EXPECT_EQ(focusedWindow(session), focused);

  probe.signal(SIGUSR2);
  ASSERT_TRUE(probe.waitForOutput("dismissed", std::chrono::seconds(30)));
  EXPECT_TRUE(waitUntil([&] { return QColor(session.grabRoot().pixel(cx, cy)) == backdropBlue; }))
      << "the toast left the screen";
  EXPECT_EQ(activeWindow(session), active);
}

TEST_F(FeedbackDesktop, CardPeeksFromTheRightEdgeAndOpensUnderThePointerWithoutTakingTheFocus) {
  backdrop(session, 0, 0, 1300, 500);
  ASSERT_TRUE(session.mouseMove(300, 700)); // on the left monitor, away from the card
  ChildProcess &probe = session.start({XSession::binary("probe_feedback"), "--card", "1600,900"});
  const auto frame = shownFrame(probe);
  ASSERT_TRUE(frame) << probe.stderrText();
  EXPECT_EQ(frame->x + frame->width, 1280) << "touches the right edge of the left monitor";
  EXPECT_EQ(frame->y + frame->height, 800 - 24);
  EXPECT_EQ(frame->width, 272);

  // Peeking: the card's left half shows at the edge, the rest of the panel is empty.
  const int cardLeft = frame->x + 142;
  const int row = frame->y + 10 + 40;
  const auto blueAt = [&](int x) { // the captured image's colour, (40, 110, 200)
    const QColor c(session.grabRoot().pixel(x, row));
    return c.blue() > 150 && c.red() < 90 && c.green() > 80 && c.green() < 140;
  };
  ASSERT_TRUE(waitUntil([&] { return blueAt(cardLeft + 60); })) << "the image peeks in";
  keep(session, *frame, "e2e-card-peeking.png");
  EXPECT_EQ(QColor(session.grabRoot().pixel(frame->x + 20, row)), backdropBlue) << "nothing left of the card";
  EXPECT_EQ(activeWindow(session), active);

  // Once the slide in has ended, the pointer on the visible half slides the whole card out.
  ASSERT_TRUE(probe.waitForOutput("settled"));
  ASSERT_TRUE(session.mouseMove(cardLeft + 60, row));
  EXPECT_TRUE(waitUntil([&] { return blueAt(frame->x + 30); })) << "the card is fully out";
  keep(session, *frame, "e2e-card-open.png");
  EXPECT_EQ(activeWindow(session), active);
  EXPECT_EQ(focusedWindow(session), focused);

  // Leaving starts the 4-second countdown; the card slides away.
  ASSERT_TRUE(session.mouseMove(300, 700));
  ASSERT_TRUE(probe.waitForOutput("dismissed", std::chrono::seconds(30)));
  EXPECT_EQ(activeWindow(session), active);
}

} // namespace
