// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Pinned pictures on real desktops: they stay above another program's window when that one
// is raised or focused, never take its keyboard when they appear, zoom with the wheel, fade
// with Ctrl+wheel, and close with Escape (once clicked) or a double click. On X11 the running
// instance shows several, from the command line and the card's menu; on sway each
// `vistel pin` runs on its own and ends with its pin.

#include "ChildProcess.h"
#include "SwaySession.h"
#include "VistelReady.h"
#include "VistelWindows.h"
#include "WaitUntil.h"
#include "XSession.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

using std::chrono::seconds;

const QRgb magenta = qRgb(230, 20, 200);
const QRgb cyan = qRgb(20, 210, 230);
const QRgb green = qRgb(20, 160, 40);
const QRgb yellow = qRgb(240, 220, 10);

// Writes a picture of one colour into the session's folder; its path.
std::string plainPicture(const TestSession &session, const std::string &name, QSize size, QRgb colour) {
  QImage picture(size, QImage::Format_RGB32);
  picture.fill(colour);
  std::string path = session.file(name);
  EXPECT_TRUE(picture.save(QString::fromStdString(path)));
  session.handOver(path);
  return path;
}

// Where `colour` shows on `screen`: the bounding box of its pixels.
QRect colourOn(const QImage &screen, QRgb colour) {
  int left = screen.width(), top = screen.height(), right = -1, bottom = -1;
  for (int y = 0; y < screen.height(); ++y) {
    const auto *row = reinterpret_cast<const QRgb *>(screen.constScanLine(y));
    for (int x = 0; x < screen.width(); ++x) {
      if ((row[x] & 0xFFFFFF) == (colour & 0xFFFFFF)) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
  }
  return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// Whether every pixel of `area` on `screen` is `colour`.
bool allOf(const QImage &screen, const QRect &area, QRgb colour) {
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if ((screen.pixel(x, y) & 0xFFFFFF) != (colour & 0xFFFFFF)) {
        return false;
      }
    }
  }
  return !area.isEmpty();
}

// A pin of 240 × 160 shows its picture inside a hairline.
constexpr QSize pinSize(240, 160);
constexpr QSize insideHairline(238, 158);

std::string word(const CommandResult &result) {
  std::string out = result.out;
  out.erase(std::remove(out.begin(), out.end(), '\n'), out.end());
  return out;
}

TEST(PinE2ETest, PinsOfTheRunningInstanceStayAboveARaisedWindowAndClose) {
  XSession::Options options;
  options.windowManager = true;
  options.tray = true;
  options.dbus = true;
  options.compositor = true;
  XSession session(options);
  const std::string first = plainPicture(session, "first.png", pinSize, magenta);
  const std::string second = plainPicture(session, "second.png", pinSize, cyan);
  const std::string cover = plainPicture(session, "cover.png", QSize(700, 500), green);

  ChildProcess &probe = session.start({XSession::binary("probe_window"), "--image", cover});
  ASSERT_TRUE(waitUntil([&] { return probe.stdoutText().find("shown") != std::string::npos; })) << probe.stderrText();
  std::vector<std::string> probes;
  ASSERT_TRUE(waitUntil([&] { return !(probes = session.findWindows("^Probe Window$")).empty(); }));
  const std::string probeWindow = probes.front();
  ASSERT_TRUE(session.run({"xdotool", "windowactivate", "--sync", probeWindow}).ok());
  const std::string active = word(session.run({"xdotool", "getactivewindow"}));
  ASSERT_FALSE(active.empty());

  ChildProcess &vistel = session.startService({XSession::binary("vistel")});
  ASSERT_TRUE(session.waitUntilReady(vistel)) << vistel.stderrText();
  for (const std::string &file : {first, second}) {
    const CommandResult pinned = session.run({XSession::binary("vistel"), "pin", file});
    ASSERT_EQ(pinned.exitCode, 0) << pinned.err << vistel.stderrText();
  }
  QRect firstShown;
  QRect secondShown;
  ASSERT_TRUE(waitUntil([&] {
    const QImage root = session.grabRoot();
    firstShown = colourOn(root, magenta);
    secondShown = colourOn(root, cyan);
    return secondShown.size() == insideHairline && firstShown.width() > 0;
  })) << vistel.stderrText();
  EXPECT_EQ(secondShown.topLeft() - firstShown.topLeft(), QPoint(24, 24)) << "the second a step right and down";
  EXPECT_EQ(word(session.run({"xdotool", "getactivewindow"})), active) << "a pin took the focus";

  // A file that is no picture is said on stderr, and pins nothing.
  const CommandResult missing = session.run({XSession::binary("vistel"), "pin", session.file("missing.png")});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.err.find("missing.png"), std::string::npos) << missing.err;

  std::vector<std::string> pins = session.findWindows("^Pinned Picture$");
  ASSERT_EQ(pins.size(), 2U);
  for (const std::string &pin : pins) {
    const CommandResult state = session.run({"xprop", "-id", pin, "_NET_WM_STATE"});
    EXPECT_NE(state.out.find("_NET_WM_STATE_ABOVE"), std::string::npos) << state.out;
  }

  // The other window, raised over the pins and activated, covers them only where they are not.
  ASSERT_TRUE(session
                  .run({"xdotool", "windowmove", "--sync", probeWindow, std::to_string(firstShown.x() - 100),
                        std::to_string(firstShown.y() - 100)})
                  .ok());
  ASSERT_TRUE(session.run({"xdotool", "windowactivate", "--sync", probeWindow}).ok());
  ASSERT_TRUE(session.run({"xdotool", "windowraise", probeWindow}).ok());
  ASSERT_TRUE(waitUntil([&] {
    const QImage root = session.grabRoot();
    return allOf(root, QRect(firstShown.topLeft() - QPoint(90, 90), QSize(80, 80)), green) &&
           allOf(root, secondShown, cyan) && allOf(root, QRect(firstShown.topLeft(), QSize(20, 20)), magenta);
  })) << "the pins went beneath the raised window";

  // Dragged away from the other window, the first follows the pointer; the wheel zooms it
  // around the pointer.
  ASSERT_TRUE(session.mouseMove(firstShown.x() + 10, firstShown.y() + 10));
  ASSERT_TRUE(session.mouseDown());
  ASSERT_TRUE(session.mouseMove(firstShown.x() - 150, firstShown.y() - 110));
  ASSERT_TRUE(session.mouseMove(firstShown.x() - 390, firstShown.y() - 290));
  ASSERT_TRUE(session.mouseUp());
  const QPoint dragged = firstShown.topLeft() - QPoint(400, 300);
  ASSERT_TRUE(waitUntil([&] { return colourOn(session.grabRoot(), magenta) == QRect(dragged, insideHairline); }))
      << "the first pin did not follow the pointer";
  ASSERT_TRUE(session.click(4));
  ASSERT_TRUE(waitUntil([&] {
    firstShown = colourOn(session.grabRoot(), magenta);
    return firstShown.size() == QSize(298, 198);
  })) << "the wheel did not zoom the first pin to 125 %";
  EXPECT_LE(std::abs(firstShown.x() + 1 - (dragged.x() + 10 - 12)), 1) << "zoomed around the pointer";

  // Ctrl+wheel makes the second translucent: the raised window shows through.
  ASSERT_TRUE(session.mouseMove(secondShown.center().x(), secondShown.center().y()));
  ASSERT_TRUE(session.keyDown("ctrl"));
  ASSERT_TRUE(session.click(5));
  ASSERT_TRUE(session.click(5));
  ASSERT_TRUE(session.keyUp("ctrl"));
  ASSERT_TRUE(waitUntil([&] {
    const QColor seen = session.grabRoot().pixelColor(secondShown.center() + QPoint(20, 20));
    // 80 % of the cyan over the green behind.
    return std::abs(seen.red() - 20) <= 3 && std::abs(seen.green() - 200) <= 3 && std::abs(seen.blue() - 192) <= 3;
  })) << "not blended at 80 %";

  // Clicked, the first takes the keyboard, and Escape closes it alone.
  ASSERT_TRUE(session.mouseMove(firstShown.x() + 10, firstShown.y() + 10));
  ASSERT_TRUE(session.click());
  ASSERT_TRUE(session.key("Escape"));
  ASSERT_TRUE(waitUntil([&] { return colourOn(session.grabRoot(), magenta).isEmpty(); }));
  EXPECT_EQ(session.findWindows("^Pinned Picture$").size(), 1U);
  // A double click closes the second; the instance stays.
  ASSERT_TRUE(session.mouseMove(secondShown.center().x(), secondShown.center().y()));
  ASSERT_TRUE(session.run({"xdotool", "click", "--repeat", "2", "--delay", "60", "1"}).ok());
  ASSERT_TRUE(waitUntil([&] { return colourOn(session.grabRoot(), cyan).isEmpty(); }));
  EXPECT_TRUE(vistel.running());
}

// The card's right-click menu pins its capture: "Pin to Screen" is the second entry. `vistel pin`
// pins the newest capture.
TEST(PinE2ETest, TheCardsMenuPinsTheCapture) {
  XSession::Options options;
  options.windowManager = true;
  XSession session(options);
  ChildProcess &vistel = session.start({XSession::binary("vistel")});
  ASSERT_TRUE(waitForVistel(session)) << vistel.stderrText();
  ASSERT_TRUE(session.mouseMove(400, 400));
  ASSERT_TRUE(session.key("ctrl+shift+3"));
  std::optional<VistelWindow> card;
  ASSERT_TRUE(waitUntil([&] { return (card = cardWindow(session)).has_value(); })) << vistel.stderrText();

  ASSERT_TRUE(waitUntil([&] {
    return std::filesystem::exists(session.home() + "/Pictures/Vistel") &&
           !std::filesystem::is_empty(session.home() + "/Pictures/Vistel");
  }));

  // The card listens only once its slide in has settled: on a busy machine that takes a while.
  std::set<std::string> before;
  for (const VistelWindow &window : vistelWindows(session)) {
    before.insert(window.id);
  }
  const auto menuShown = [&] {
    for (const VistelWindow &window : vistelWindows(session)) {
      if (before.count(window.id) == 0) {
        return true;
      }
    }
    return false;
  };
  ASSERT_TRUE(waitUntil(
      [&] {
        session.mouseMove(card->x + cardPanelWidth - 40, card->y + card->height / 2);
        session.click(3);
        return waitUntil(menuShown, std::chrono::milliseconds(1500));
      },
      seconds(40)))
      << vistel.stderrText();
  ASSERT_TRUE(session.key("Down"));
  ASSERT_TRUE(session.key("Down"));
  ASSERT_TRUE(session.key("Return"));

  // The 1280 × 800 screen, pinned at the largest zoom that fits four fifths of it: 75 %.
  std::vector<std::string> pins;
  ASSERT_TRUE(waitUntil([&] { return (pins = session.findWindows("^Pinned Picture$")).size() == 1; }))
      << vistel.stderrText();
  const CommandResult geometry = session.run({"xdotool", "getwindowgeometry", pins.front()});
  EXPECT_NE(geometry.out.find("Geometry: 960x600"), std::string::npos) << geometry.out;
  EXPECT_TRUE(waitUntil([&] { return !cardWindow(session).has_value(); })) << "the card stayed";

  // Without a file, the running instance pins the newest capture.
  const CommandResult newest = session.run({XSession::binary("vistel"), "pin"});
  ASSERT_EQ(newest.exitCode, 0) << newest.err;
  EXPECT_TRUE(waitUntil([&] { return session.findWindows("^Pinned Picture$").size() == 2; })) << vistel.stderrText();
}

// The app id of the view that has the keyboard, in sway's tree.
QString focusedView(const QJsonObject &node) {
  if (node.value("focused").toBool()) {
    return node.value("app_id").toString();
  }
  for (const char *children : {"nodes", "floating_nodes"}) {
    for (const auto &child : node.value(children).toArray()) {
      if (QString found = focusedView(child.toObject()); !found.isEmpty()) {
        return found;
      }
    }
  }
  return {};
}

// One 1280 × 800 output; other programs' windows float in its middle, over the pin's place.
class SwayPins : public ::testing::Test {
protected:
  void SetUp() override {
    SwaySession::Options options;
    options.config = {"for_window [app_id=\"probe_window\"] floating enable, move absolute position 290 150"};
    session_ = std::make_unique<SwaySession>(options);
    session_->startPointer(1280, 800);
    session_->start({"wtype", "-s", "3600000"}); // a keyboard from the start, as on a real desktop
    session_->pointer({SwaySession::move(QPoint(20, 20))});
  }

  QString focused() const {
    const std::optional<QJsonDocument> tree = session_->swaymsg({"-t", "get_tree"});
    return tree ? focusedView(tree->object()) : QString();
  }

  ChildProcess &window(const std::string &picture) {
    ChildProcess &probe = session_->start({SwaySession::binary("probe_window"), "--image", picture});
    EXPECT_TRUE(waitUntil([&] { return probe.stdoutText().find("shown") != std::string::npos; })) << probe.stderrText();
    return probe;
  }

  // Where `colour` shows on the output, once it shows whole.
  QRect shown(QRgb colour) {
    QRect at;
    waitUntil(
        [&] { return (at = colourOn(session_->grim(SwaySession::outputName(0)), colour)).size() == insideHairline; });
    return at;
  }

  // Comes onto `at` from outside: sway gives a surface that just showed the pointer only
  // once the pointer comes in anew.
  void comeOnto(QPoint at) { session_->pointer({SwaySession::move(QPoint(5, 5)), SwaySession::move(at)}); }

  std::unique_ptr<SwaySession> session_;
};

TEST_F(SwayPins, APinStaysAboveTheFocusedWindowWithoutTakingItsKeyboardAndCloses) {
  const std::string picture = plainPicture(*session_, "pin.png", pinSize, magenta);
  window(plainPicture(*session_, "cover.png", QSize(700, 500), green));
  ASSERT_TRUE(waitUntil([&] { return focused() == QStringLiteral("probe_window"); }));

  ChildProcess &pin = session_->start({SwaySession::binary("vistel"), "pin", picture});
  const QRect at = shown(magenta);
  ASSERT_EQ(at.size(), insideHairline) << pin.stderrText();
  EXPECT_EQ(focused(), QStringLiteral("probe_window")) << "the pin took the keyboard";

  // Another window opens over it and takes the focus: the pin stays on top, whole.
  window(plainPicture(*session_, "second-cover.png", QSize(700, 500), yellow));
  ASSERT_TRUE(waitUntil([&] {
    const QImage screen = session_->grim(SwaySession::outputName(0));
    return allOf(screen, at, magenta) && allOf(screen, QRect(at.topLeft() - QPoint(40, 40), QSize(30, 30)), yellow);
  })) << "the pin went beneath the new window";
  EXPECT_EQ(focused(), QStringLiteral("probe_window"));

  // Clicked, it has the keyboard until the pointer leaves it.
  ASSERT_TRUE(waitUntil(
      [&] {
        comeOnto(at.center());
        session_->pointer({"press left", "release left"});
        return focused().isEmpty();
      },
      seconds(20)));
  session_->pointer({SwaySession::move(QPoint(at.left() - 30, at.top() - 30))});
  ASSERT_TRUE(waitUntil([&] { return focused() == QStringLiteral("probe_window"); })) << "the pin kept the keyboard";
  // Clicked, the wheel zooms it (up: in), and with Ctrl held it fades: the window beneath
  // shows through what the pin paints itself.
  comeOnto(at.center());
  session_->pointer({"press left", "release left", "scroll -1"});
  ASSERT_TRUE(waitUntil([&] {
    return colourOn(session_->grim(SwaySession::outputName(0)), magenta).size() == QSize(298, 198);
  })) << "the wheel did not zoom the pin"
      << pin.stderrText();
  ChildProcess &ctrl = session_->start({"wtype", "-M", "ctrl", "-s", "20000", "-m", "ctrl"});
  ASSERT_TRUE(waitUntil(
      [&] {
        session_->pointer({"scroll 1"});
        // Beside the pointer, which grim draws, and inside the pin at any zoom (around the pointer).
        const QColor seen = session_->grim(SwaySession::outputName(0)).pixelColor(at.center() + QPoint(15, 12));
        // 80 % or less of the magenta over the yellow window.
        return seen.red() > 230 && seen.green() > 50 && seen.blue() < 170;
      },
      seconds(15)))
      << "Ctrl+wheel did not fade the pin" << pin.stderrText();
  session_->stop(ctrl);
  EXPECT_EQ(colourOn(session_->grim(SwaySession::outputName(0)), magenta), QRect()) << "faded all over";

  // Clicked again, Escape closes it, and the process ends with it.
  ASSERT_TRUE(waitUntil(
      [&] {
        comeOnto(at.center());
        session_->pointer({"press left", "release left"});
        (void)session_->run({"wtype", "-k", "Escape"});
        return pin.waitForExit(std::chrono::milliseconds(1500)).has_value();
      },
      seconds(20)))
      << pin.stderrText();
  EXPECT_EQ(pin.waitForExit(seconds(1)), 0) << pin.stderrText();

  // A double click closes the next.
  ChildProcess &next = session_->start({SwaySession::binary("vistel"), "pin", picture});
  ASSERT_EQ(shown(magenta).size(), insideHairline) << next.stderrText();
  ASSERT_TRUE(waitUntil(
      [&] {
        comeOnto(at.center());
        session_->pointer({"press left", "release left", "press left", "release left"});
        return next.waitForExit(std::chrono::milliseconds(1500)).has_value();
      },
      seconds(20)))
      << next.stderrText();
  EXPECT_EQ(next.waitForExit(seconds(1)), 0) << next.stderrText();
}

} // namespace
