// The real HUD on a private desktop: toasts and the card show where they should and
// never take the focus from the window the user works in.
#include "XSession.h"

#include <QColor>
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

TEST_F(FeedbackDesktop, ToastShowsAtTheBottomRightOfThePointersMonitorAndLeavesTheFocusAlone) {
  ASSERT_TRUE(session.mouseMove(1800, 300)); // on the right monitor
  ChildProcess &probe =
      session.start({XSession::binary("probe_feedback"), "--toast", "Copied to clipboard", "--duration", "1.5"});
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
  EXPECT_EQ(activeWindow(session), active);
  EXPECT_EQ(focusedWindow(session), focused);

  ASSERT_TRUE(probe.waitForOutput("dismissed", std::chrono::seconds(10)));
  EXPECT_TRUE(waitUntil([&] { return QColor(session.grabRoot().pixel(cx, cy)).lightness() < 200; }))
      << "the toast left the screen";
  EXPECT_EQ(activeWindow(session), active);
}

TEST_F(FeedbackDesktop, CardPeeksFromTheRightEdgeAndOpensUnderThePointerWithoutTakingTheFocus) {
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
  const auto blueAt = [&](int x) {
    const QColor c(session.grabRoot().pixel(x, row));
    return c.blue() > 150 && c.red() < 90;
  };
  ASSERT_TRUE(waitUntil([&] { return blueAt(cardLeft + 60); })) << "the image peeks in";
  EXPECT_EQ(activeWindow(session), active);

  // The pointer on the visible half slides the whole card out.
  ASSERT_TRUE(session.mouseMove(cardLeft + 60, row));
  EXPECT_TRUE(waitUntil([&] { return blueAt(frame->x + 30); })) << "the card is fully out";
  EXPECT_EQ(activeWindow(session), active);
  EXPECT_EQ(focusedWindow(session), focused);

  // Leaving starts the 4-second countdown; the card slides away.
  ASSERT_TRUE(session.mouseMove(300, 700));
  ASSERT_TRUE(probe.waitForOutput("dismissed", std::chrono::seconds(10)));
  EXPECT_EQ(activeWindow(session), active);
}

} // namespace
