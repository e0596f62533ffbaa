// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The running instance's toast and card on a Wayland compositor (headless sway): they show
// where they do on X11, over the windows, on the output that has the focus, leave by
// themselves, and the window the user works in keeps the keyboard all along.
#include "Pictures.h"
#include "SwaySession.h"
#include "VistelReady.h"

#include <QColor>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QUrl>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <utility>

namespace {

using std::chrono::seconds;

// The app id of the view that has the keyboard focus, or of any view of `appId`.
void collect(const QJsonObject &node, QString &focused, int &views, const QString &appId) {
  if (node.value("focused").toBool()) {
    focused = node.value("app_id").toString();
  }
  if (node.value("app_id").toString() == appId) {
    ++views;
  }
  for (const char *children : {"nodes", "floating_nodes"}) {
    for (const auto &child : node.value(children).toArray()) {
      collect(child.toObject(), focused, views, appId);
    }
  }
}

// Where the view of `appId` lies in the layout; empty while it has none.
QRect viewRect(const QJsonObject &node, const QString &appId) {
  if (node.value("app_id").toString() == appId) {
    const QJsonObject rect = node.value("rect").toObject();
    return {rect.value("x").toInt(), rect.value("y").toInt(), rect.value("width").toInt(),
            rect.value("height").toInt()};
  }
  for (const char *children : {"nodes", "floating_nodes"}) {
    for (const auto &child : node.value(children).toArray()) {
      if (const QRect found = viewRect(child.toObject(), appId); !found.isEmpty()) {
        return found;
      }
    }
  }
  return {};
}

// Two outputs side by side, sway's plain colours behind them; a floating window of another
// program on the second one, which has the focus.
class WaylandFeedback : public ::testing::Test {
protected:
  static constexpr QRect first{0, 0, 800, 600};
  static constexpr QRect second{800, 0, 640, 480};
  const QColor firstColour{0x33, 0x66, 0xaa};
  const QColor secondColour{0xaa, 0x66, 0x33};

  void SetUp() override {
    SwaySession::Options options;
    options.outputs = {{800, 600, 0, 0, 1, {}}, {640, 480, 800, 0, 1, {}}};
    options.config = {"for_window [app_id=\"probe_window\"] floating enable, resize set 200 150, "
                      "move absolute position 850 50",
                      // A window that takes drops, on the first output, which never takes the focus.
                      "for_window [app_id=\"probe_drop\"] floating enable, resize set 300 200, "
                      "move absolute position 150 150",
                      "no_focus [app_id=\"probe_drop\"]"};
    session_ = std::make_unique<SwaySession>(options);
    ASSERT_TRUE(session_->swaymsg({"focus", "output", SwaySession::outputName(1)}));
    probe_ = &session_->start({SwaySession::binary("probe_window")});
    ASSERT_TRUE(waitUntil([&] { return focused() == QStringLiteral("probe_window"); }))
        << "the probe window did not get the focus";
    vistel_ = &session_->start({SwaySession::binary("vistel")});
  }

  QString focused(int *vistelViews = nullptr) const {
    QString app;
    int views = 0;
    if (const std::optional<QJsonDocument> tree = session_->swaymsg({"-t", "get_tree"})) {
      collect(tree->object(), app, views, QStringLiteral("vistel"));
    }
    if (vistelViews != nullptr) {
      *vistelViews = views;
    }
    return app;
  }

  // Runs a command of the running instance once it listens (it answers 3 until then).
  void command(const std::string &name) const {
    const CommandResult said = onceListening(*vistel_, [&] {
      return session_->run({SwaySession::binary("vistel"), name}, seconds(30));
    });
    ASSERT_EQ(said.exitCode, 0) << said.err << vistel_->stderrText();
  }

  // What is drawn over the plain colour of the area `logical` of the second output, in
  // the layout's coordinates.
  QRect drawnOnSecond(const QRect &logical) const {
    const QImage shown = session_->grim(logical);
    return shown.isNull() ? QRect() : drawnOver(shown, secondColour).translated(logical.topLeft());
  }

  // A pointer device, on the second output at `at`, for the rest of the test.
  void startPointer(const QPoint &at) {
    session_->startPointer(second.right() + 1, first.height());
    movePointer(at);
  }
  void pointer(const std::vector<std::string> &commands) const { session_->pointer(commands); }
  static std::string move(const QPoint &to) { return SwaySession::move(to); }
  void movePointer(const QPoint &to) { pointer({move(to)}); }

  // Opens the card that peeks in (`peeking`) with the pointer, and says where it shows.
  QRect openCard(const QRect &peeking) {
    // For a while after a surface shows, sway may not give it the pointer, and a pointer
    // that is on the card before it settles counts only once it comes in anew: come in
    // from outside until the card answers by sliding all the way out.
    QRect open;
    const QPoint on(second.right() - 30, peeking.center().y());
    waitUntil(
        [&] {
          movePointer(QPoint(1000, 400));
          movePointer(on);
          // Out far enough, and still: the slide has ended.
          QRect before;
          return waitUntil(
              [&] {
                before = std::exchange(open, drawnOnSecond(cardArea));
                return open.left() < peeking.left() - 60 && open == before;
              },
              seconds(2));
        },
        seconds(40));
    return open.left() < peeking.left() - 60 ? open : QRect();
  }

  // Once the card peeks in at the lower right of the second output, where it shows.
  QRect peekingCard() const {
    QRect card;
    // The flash over the whole output comes first and goes; then the card alone is there.
    waitUntil([&] {
      card = drawnOnSecond(cardArea);
      return !card.isEmpty() && card.right() == second.right() && card.left() > cardArea.left();
    });
    return card.right() == second.right() ? card : QRect();
  }

  // The capture saved in the pictures folder, once there is one.
  std::string savedCapture() const {
    std::string saved;
    waitUntil([&] {
      std::error_code error;
      for (const auto &entry : std::filesystem::directory_iterator(session_->home() + "/Pictures/Vistel", error)) {
        saved = entry.path().string();
      }
      return !saved.empty();
    });
    return saved;
  }

  void keep(const QRect &area, const std::string &name) const {
    std::filesystem::create_directories(VISTEL_TEST_ARTIFACTS);
    session_->grim(area).save(QString::fromStdString(std::string(VISTEL_TEST_ARTIFACTS "/") + name));
  }

  static constexpr QRect cardArea{second.right() + 1 - 300, second.bottom() + 1 - 260, 300, 260};

  std::unique_ptr<SwaySession> session_;
  ChildProcess *vistel_ = nullptr;
  ChildProcess *probe_ = nullptr;
};

TEST_F(WaylandFeedback, TheToastShowsBottomRightOfTheFocusedOutputAndLeavesTheFocusAlone) {
  // Repeating with no area captured yet says so in a toast.
  command("repeat");
  const QRect corner(second.right() + 1 - 400, second.bottom() + 1 - 120, 400, 120);
  QRect toast;
  ASSERT_TRUE(waitUntil([&] { return !(toast = drawnOnSecond(corner)).isEmpty(); })) << vistel_->stderrText();
  keep(corner, "e2e-wayland-toast.png");
  EXPECT_NEAR(toast.right() + 1, second.right() + 1 - 16, 2) << "16 points from the right edge";
  EXPECT_NEAR(toast.bottom() + 1, second.bottom() + 1 - 16, 2) << "16 points from the bottom edge";
  EXPECT_GT(toast.width(), 100);
  int views = -1;
  EXPECT_EQ(focused(&views), QStringLiteral("probe_window"));
  EXPECT_EQ(views, 0) << "the toast is no window of sway's";
  EXPECT_TRUE(waitUntil([&] { return drawnOnSecond(corner).isEmpty(); }, seconds(30))) << "the toast left";
  EXPECT_EQ(focused(), QStringLiteral("probe_window"));
  // It faded in and out without asking Qt for a window opacity, which Wayland has none of.
  EXPECT_EQ(vistel_->stderrText().find("window opacity"), std::string::npos) << vistel_->stderrText();
}

TEST_F(WaylandFeedback, TheCardPeeksAtTheRightEdgeOfTheFocusedOutputAndLeavesByItself) {
  command("screen");
  const QRect card = peekingCard();
  ASSERT_FALSE(card.isEmpty()) << vistel_->stderrText();
  keep(cardArea, "e2e-wayland-card.png");
  EXPECT_NEAR(card.bottom() + 1, second.bottom() + 1 - 24, 2) << "24 points above the bottom edge";
  EXPECT_LT(card.width(), 200) << "only part of the card peeks in";
  // Nothing of it on the first output, and no window of sway's.
  EXPECT_TRUE(drawnOver(session_->grim(QRect(first.right() + 1 - 300, first.bottom() + 1 - 300, 300, 300)), firstColour)
                  .isEmpty());
  int views = -1;
  EXPECT_EQ(focused(&views), QStringLiteral("probe_window"));
  EXPECT_EQ(views, 0) << "the card is no window of sway's";
  // The picture is what the output showed before: neither the flash nor the card in it.
  QImage saved;
  ASSERT_TRUE(waitUntil([&] {
    std::error_code error;
    for (const auto &entry : std::filesystem::directory_iterator(session_->home() + "/Pictures/Vistel", error)) {
      saved.load(QString::fromStdString(entry.path().string()));
    }
    return saved.size() == second.size();
  })) << "the capture of the second output was saved";
  EXPECT_EQ(saved.pixelColor(second.width() - 20, second.height() - 40), secondColour);
  EXPECT_EQ(saved.pixelColor(20, second.height() - 20), secondColour);
  // It leaves after eight seconds, the focus where it was.
  EXPECT_TRUE(waitUntil([&] { return drawnOnSecond(cardArea).isEmpty(); }, seconds(40))) << "the card left";
  EXPECT_EQ(focused(), QStringLiteral("probe_window"));
  EXPECT_EQ(vistel_->stderrText().find("window opacity"), std::string::npos) << vistel_->stderrText();
}

TEST_F(WaylandFeedback, ThePointerOnThePeekingCardOpensItAndLeavingClosesIt) {
  startPointer(QPoint(1000, 400));
  command("screen");
  const QRect peeking = peekingCard();
  ASSERT_FALSE(peeking.isEmpty()) << vistel_->stderrText();
  const QRect open = openCard(peeking);
  ASSERT_FALSE(open.isEmpty()) << vistel_->stderrText();
  keep(cardArea, "e2e-wayland-card-open.png");
  EXPECT_EQ(open.right(), second.right() - 12) << "open, the card keeps a 12-point gap to the edge";
  EXPECT_EQ(focused(), QStringLiteral("probe_window"));
  // Off the card it slides back and then away.
  movePointer(QPoint(1000, 400));
  EXPECT_TRUE(waitUntil([&] { return drawnOnSecond(cardArea).isEmpty(); }, seconds(40))) << "the card left";
  EXPECT_EQ(focused(), QStringLiteral("probe_window"));
  EXPECT_EQ(vistel_->stderrText().find("window opacity"), std::string::npos) << vistel_->stderrText();
}

// A drop on a window that takes none ends the drag with the button, and the instance goes
// on answering.
TEST_F(WaylandFeedback, ADragOnTheCardEndsWithTheButtonAndLeavesNoWindowBehind) {
  startPointer(QPoint(1000, 400));
  command("screen");
  const QRect open = openCard(peekingCard());
  ASSERT_FALSE(open.isEmpty()) << vistel_->stderrText();
  const QPoint from(open.left() + 60, open.top() + 60);
  pointer({move(from), "press left"});
  for (int step = 1; step <= 4; ++step) {
    movePointer(from - QPoint(8 * step, 0));
  }
  movePointer(QPoint(950, 120));
  pointer({"release left"});
  int views = -1;
  EXPECT_EQ(focused(&views), QStringLiteral("probe_window"));
  EXPECT_EQ(views, 0) << "no window of vistel's came up for the drag";
  command("repeat"); // the instance answers: no drag loop holds it
  EXPECT_TRUE(vistel_->running());
}

// The card dragged onto another program's window on the other output drops the saved
// file there, as its file URL, and no window of vistel's comes up for it.
TEST_F(WaylandFeedback, TheCardDraggedOntoAnotherWindowDropsTheSavedFile) {
  ChildProcess &target = session_->start({SwaySession::binary("probe_drop")});
  ASSERT_TRUE(target.waitForOutput("shown")) << target.stderrText();
  QRect window;
  ASSERT_TRUE(waitUntil([&] {
    const std::optional<QJsonDocument> tree = session_->swaymsg({"-t", "get_tree"});
    window = tree ? viewRect(tree->object(), QStringLiteral("probe_drop")) : QRect();
    return first.contains(window);
  })) << "the drop target floats on the first output";
  startPointer(QPoint(1000, 400));
  command("screen");
  const QRect open = openCard(peekingCard());
  ASSERT_FALSE(open.isEmpty()) << vistel_->stderrText();
  const std::string saved = savedCapture();
  ASSERT_FALSE(saved.empty());

  const QPoint from(open.left() + 60, open.top() + 60);
  pointer({move(from), "press left"});
  // Past the drag distance, then over to the window in steps, as a hand would.
  const QPoint started = from - QPoint(32, 0);
  for (int step = 1; step <= 4; ++step) {
    movePointer(from - QPoint(8 * step, 0));
  }
  const QPoint over = window.center();
  for (int step = 1; step <= 8; ++step) {
    movePointer(started + (over - started) * step / 8);
  }
  // The drag reaches the window once the compositor runs it: nudge until it is there.
  int nudge = 0;
  ASSERT_TRUE(waitUntil([&] {
    movePointer(over + QPoint(++nudge % 2, 0));
    return target.stdoutText().find("enter ") != std::string::npos;
  })) << "the drag never came over the window\n"
      << vistel_->stderrText();
  // The picture of the capture follows the pointer, its top-left corner at the pointer.
  const QPoint inIcon = over + QPoint(80, 60);
  QColor underPointer;
  EXPECT_TRUE(waitUntil([&] {
    const QImage shown = session_->grim(QRect(inIcon, QSize(1, 1)));
    underPointer = shown.isNull() ? QColor() : shown.pixelColor(0, 0);
    return underPointer == secondColour;
  })) << "the icon shows "
      << underPointer.name().toStdString();
  keep(QRect(over - QPoint(20, 20), QSize(160, 120)), "e2e-wayland-card-drag.png");
  pointer({"release left"});
  ASSERT_TRUE(target.waitForOutput("drop ")) << "nothing was dropped\n" << target.stdoutText() << vistel_->stderrText();

  const std::string said = target.stdoutText();
  const size_t enter = said.find("enter ");
  EXPECT_NE(said.substr(enter, said.find('\n', enter) - enter).find("text/uri-list"), std::string::npos) << said;
  const size_t drop = said.find("drop ") + 5;
  const std::string dropped = said.substr(drop, said.find('\n', drop) - drop);
  EXPECT_EQ(dropped, QUrl::fromLocalFile(QString::fromStdString(saved)).toString(QUrl::FullyEncoded).toStdString());
  int views = -1;
  focused(&views);
  EXPECT_EQ(views, 0);
  EXPECT_TRUE(vistel_->running());
}

} // namespace
