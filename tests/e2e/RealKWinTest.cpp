// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Vistel on a real KDE Plasma compositor: KWin 5.27 or 6 headless, one for the whole suite.
// Keys come through KWin's fake input as from a keyboard, so a shortcut fires only when
// kglobalaccel matches it the way KWin hands keys over; pictures come through ScreenShot2,
// which KWin grants on Vistel's installed desktop file. KWin 6 headless offers no
// ScreenShot2 (it composites with QPainter without a GPU): there the tests that need
// pictures say so and are skipped, and a shortcut that would take one is seen asking the
// screenshot portal, which cannot answer with a picture there.
#include "KWinSession.h"
#include "Pictures.h"
#include "RealDesktopSuite.h"
#include "VistelReady.h"

#include <QColor>
#include <QImage>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <linux/input-event-codes.h>
#include <optional>

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

class RealKWin : public RealDesktopSuite<KWinSession> {
public:
  static void SetUpTestSuite() { startSession(KWinSession::Options{}); }

protected:
  RealKWin() : RealDesktopSuite("KWin is not installed") {}

  void setUpTest() override { session_->markPresses(); }

  void tearDownTest() override {
    if (probe_ != nullptr) {
      session_->stop(*probe_);
      probe_ = nullptr;
    }
    if (!stopInstance()) {
      return;
    }
    // kglobalaccel keeps what a program registered after it ended: the next instance
    // starts from nothing, so its shortcuts show when it has bound them.
    for (const char *name : actions) {
      session_->call({"--dest", "org.kde.kglobalaccel", "--object-path", "/kglobalaccel", "--method",
                      "org.kde.KGlobalAccel.unregister", "vistel", name});
    }
    ASSERT_EQ(boundShortcuts(), 0);
  }

  // Where pictures come only through ScreenShot2, a test that needs them.
  static bool picturesTaken() { return session_->screenShot(); }
  // Presses a shortcut that captures the screen (`keys`): with pictures, the `count`-th saved
  // one is then the screen's size; without, Vistel asks the screenshot portal for one.
  void captureScreenBy(const std::vector<uint32_t> &keys, size_t count) {
    const size_t asked = session_->portalScreenshots();
    session_->tap(keys);
    if (picturesTaken()) {
      EXPECT_EQ(savedPicture(count).size(), session_->screen().size()) << instance_->stderrText();
      return;
    }
    EXPECT_TRUE(waitUntil([&] { return session_->portalScreenshots() > asked; })) << instance_->stderrText();
  }

  // The tray instance, once it answers and kglobalaccel holds its six shortcuts.
  void startInstance() {
    instance_ = &session_->start({program()});
    CommandResult said;
    ASSERT_TRUE(waitUntil([&] { return boundShortcuts() == 6 || !instance_->running(); }, seconds(60)))
        << instance_->stderrText();
    ASSERT_TRUE(instance_->running()) << instance_->stderrText();
  }
  // The keys kglobalaccel holds for one of Vistel's actions, as gdbus prints them.
  static std::string keysOf(const std::string &name) {
    const CommandResult keys =
        session_->call({"--dest", "org.kde.kglobalaccel", "--object-path", "/kglobalaccel", "--method",
                        "org.kde.KGlobalAccel.shortcut", "['vistel', '" + name + "', '', '']"});
    return keys.ok() ? keys.out.substr(0, keys.out.find('\n')) : keys.err;
  }
  // How many of Vistel's actions kglobalaccel has keys for.
  static int boundShortcuts() {
    int bound = 0;
    for (const char *name : actions) {
      const std::string keys = keysOf(name);
      bound += keys.rfind("([", 0) == 0 && keys != "([],)" && keys != "([0],)";
    }
    return bound;
  }

  // A window of another program that shows `picture` pixel for pixel, moved to `at`
  // (KWin puts it in the middle); where it lies.
  QRect showPicture(const QImage &picture, const std::string &name, const std::optional<QPoint> &at = {}) {
    const std::string path = session_->file(name + ".png");
    EXPECT_TRUE(picture.save(QString::fromStdString(path)));
    probe_ = &session_->start({std::string(VISTEL_BIN_DIR) + "/probe_window", "--image", path});
    const auto shownAt = [&](const std::optional<QPoint> &where) {
      QRect frame;
      EXPECT_TRUE(waitUntil([&] {
        for (const KWinSession::Window &window : session_->windows()) {
          if (window.resourceClass == QStringLiteral("probe_window") && window.frame.size() == picture.size() &&
              (!where || window.frame.topLeft() == *where)) {
            frame = window.frame;
          }
        }
        return !frame.isEmpty() && probe_->waitForOutput("shown", seconds(0));
      })) << probe_->stderrText();
      return frame;
    };
    const QRect placed = shownAt(std::nullopt);
    if (!at || placed.isEmpty()) {
      return placed;
    }
    session_->place(QStringLiteral("probe_window"), *at);
    return shownAt(at);
  }
  // The class of the window that has the keyboard; empty when none has.
  static QString activeWindow() {
    for (const KWinSession::Window &window : session_->windows()) {
      if (window.active) {
        return window.resourceClass;
      }
    }
    return {};
  }
  // What the screen shows now, as ScreenShot2 hands it to a capture of Vistel's own.
  QImage screenNow() const {
    const std::string path = session_->file("now.png");
    return vistel({"capture", "screen", "--output", path}).ok() ? loaded(path) : QImage();
  }
  // What is drawn over the desktop's plain background in `area` of the screen.
  QRect drawnIn(const QRect &area) const {
    const QImage shown = screenNow();
    return shown.isNull() ? QRect() : drawnOver(shown.copy(area), background).translated(area.topLeft());
  }
  // Runs a command of the running instance once it listens.
  void command(const std::string &name) const {
    const CommandResult said = onceListening(*instance_, [&] { return vistel({name}); });
    ASSERT_EQ(said.exitCode, 0) << said.err << instance_->stderrText();
  }
  // Whether one of Vistel's windows covers the screen and has the keyboard: a selection is up.
  bool overlayShown(std::chrono::milliseconds within = seconds(20)) const {
    return waitUntil(
        [&] {
          for (const KWinSession::Window &window : session_->windows()) {
            if (window.frame == session_->screen() && window.active &&
                window.resourceClass.contains(QStringLiteral("vistel"), Qt::CaseInsensitive)) {
              return true;
            }
          }
          return false;
        },
        within);
  }
  bool overlayGone() const {
    return waitUntil([&] {
      for (const KWinSession::Window &window : session_->windows()) {
        if (window.frame == session_->screen() &&
            window.resourceClass.contains(QStringLiteral("vistel"), Qt::CaseInsensitive)) {
          return false;
        }
      }
      return true;
    });
  }

  // KWin's own background, with no Plasma shell to draw a wallpaper.
  const QColor background{0, 0, 0};
  ChildProcess *probe_ = nullptr;
};

// The six default shortcuts, typed as keys: each one starts its capture.
TEST_F(RealKWin, TheDefaultShortcutsCaptureThroughKGlobalAccel) {
  ASSERT_NO_FATAL_FAILURE(startInstance());

  // Capture Screen, Ctrl+Shift+3.
  captureScreenBy(ctrlShift(KEY_3), 1);

  // Capture Area, Ctrl+Shift+4: the selection comes up and a drag saves the rectangle.
  session_->tap(ctrlShift(KEY_4));
  ASSERT_TRUE(overlayShown()) << instance_->stderrText();
  if (picturesTaken()) {
    session_->drag({100, 100}, {300, 250});
    EXPECT_EQ(savedPicture(2).size(), QSize(200, 150)) << instance_->stderrText();

    // Repeat Last Area, Ctrl+Shift+7: the same rectangle again.
    ASSERT_TRUE(overlayGone());
    session_->tap(ctrlShift(KEY_7));
    EXPECT_EQ(savedPicture(3).size(), QSize(200, 150)) << instance_->stderrText();
  } else {
    session_->tap({KEY_ESC});
    ASSERT_TRUE(overlayGone());
    session_->tap(ctrlShift(KEY_7));
    EXPECT_TRUE(waitUntil([&] { return session_->presses("vistel", "repeat") == 1; })) << instance_->stderrText();
  }

  // Capture Window and Recognize Text / QR, Ctrl+Shift+5 and 6: their selections come up.
  for (const uint32_t key : {KEY_5, KEY_6}) {
    SCOPED_TRACE(key);
    session_->tap(ctrlShift(key));
    EXPECT_TRUE(overlayShown()) << instance_->stderrText();
    session_->tap({KEY_ESC});
    EXPECT_TRUE(overlayGone());
  }

  // Delayed Screenshot (3s), Ctrl+Shift+8.
  captureScreenBy(ctrlShift(KEY_8), 4);
}

// kglobalaccel keeps Vistel's component when Vistel ends: the next start finds it, holds the
// six shortcuts again, and they reach the new instance, whose selection comes up.
TEST_F(RealKWin, TheShortcutsLastAcrossARestart) {
  ASSERT_NO_FATAL_FAILURE(startInstance());
  session_->tap(ctrlShift(KEY_4));
  ASSERT_TRUE(overlayShown()) << instance_->stderrText();
  session_->tap({KEY_ESC});
  ASSERT_TRUE(overlayGone());
  ASSERT_TRUE(stopInstance());
  ASSERT_NO_FATAL_FAILURE(startInstance());
  // The keys stayed bound to the component: pressed until the new instance listens to it.
  EXPECT_TRUE(waitUntil(
      [&] {
        session_->tap(ctrlShift(KEY_4));
        return overlayShown(seconds(3));
      },
      seconds(40)))
      << instance_->stderrText();
  session_->tap({KEY_ESC});
  EXPECT_TRUE(overlayGone());
  EXPECT_EQ(instance_->stderrText().find("not available"), std::string::npos) << instance_->stderrText();
}

// Another layout, and a switch to it while Vistel runs: the shortcuts follow the keys.
TEST_F(RealKWin, TheShortcutsFollowTheKeyboardLayout) {
  ASSERT_NO_FATAL_FAILURE(startInstance());
  constexpr int ctrl = 0x04000000; // Qt::ControlModifier
  const auto screenKeys = [](int key) { return "([" + std::to_string(ctrl | key) + "],)"; };
  EXPECT_EQ(keysOf("screen"), screenKeys('#'));
  // With a French layout the 3 key types "3" with Shift, and KWin matches that.
  ASSERT_NO_FATAL_FAILURE(session_->setKeyboardLayouts("us,fr", 1));
  EXPECT_TRUE(waitUntil([&] { return keysOf("screen") == screenKeys('3'); })) << keysOf("screen");
  captureScreenBy(ctrlShift(KEY_3), 1);
  // Back to the US layout: "#" again.
  ASSERT_NO_FATAL_FAILURE(session_->setKeyboardLayouts("us,fr", 0));
  EXPECT_TRUE(waitUntil([&] { return keysOf("screen") == screenKeys('#'); })) << keysOf("screen");
  captureScreenBy(ctrlShift(KEY_3), 2);
  ASSERT_NO_FATAL_FAILURE(session_->setKeyboardLayouts("us", 0));
}

// Without ScreenShot2 Vistel asks the screenshot portal. Without Kirigami (no Plasma
// installed) xdg-desktop-portal-kde cannot load its dialogs and ends the request with 2:
// Vistel says the portal failed, not that the user refused.
TEST_F(RealKWin, AFailingScreenshotPortalIsNotARefusal) {
  if (picturesTaken()) {
    GTEST_SKIP() << "KWin takes the pictures itself here";
  }
  if (fs::exists("/usr/lib/x86_64-linux-gnu/qt6/qml/org/kde/kirigami")) {
    GTEST_SKIP() << "xdg-desktop-portal-kde can show its dialogs here";
  }
  const std::string output = session_->file("failed.png");
  const CommandResult said = vistel({"capture", "screen", "--output", output});
  EXPECT_EQ(said.exitCode, 1);
  EXPECT_NE(said.err.find("the desktop's screenshot portal failed and took no picture"), std::string::npos) << said.err;
  EXPECT_EQ(said.err.find("did not allow"), std::string::npos) << said.err;
  EXPECT_FALSE(fs::exists(output));
}

// ScreenShot2 serves Vistel on its installed desktop file: the screen and an area of it.
TEST_F(RealKWin, ScreenAndAreaComeThroughScreenShot2) {
  if (!picturesTaken()) {
    GTEST_SKIP() << "KWin offers no ScreenShot2 here (KWin 6 composites with QPainter without a GPU)";
  }
  const std::string screen = session_->file("screen.png");
  const CommandResult screenSaid = vistel({"capture", "screen", "--output", screen});
  ASSERT_EQ(screenSaid.exitCode, 0) << screenSaid.err;
  const QImage whole = loaded(screen);
  ASSERT_EQ(whole.size(), session_->screen().size());

  const std::string area = session_->file("area.png");
  const CommandResult areaSaid = vistel({"capture", "area", "--rect", "100,50,200,120", "--output", area});
  ASSERT_EQ(areaSaid.exitCode, 0) << areaSaid.err;
  EXPECT_EQ(differences(loaded(area), whole.copy(100, 50, 200, 120)), 0);
}

// A capture is on the clipboard, which other programs read through data control.
TEST_F(RealKWin, TheCaptureIsOnTheClipboard) {
  if (!picturesTaken()) {
    GTEST_SKIP() << "KWin offers no ScreenShot2 here (KWin 6 composites with QPainter without a GPU)";
  }
  ASSERT_NO_FATAL_FAILURE(startInstance());
  session_->tap(ctrlShift(KEY_3));
  ASSERT_EQ(savedPicture(1).size(), session_->screen().size()) << instance_->stderrText();
  const std::string pasted = session_->file("pasted.png");
  CommandResult read;
  ASSERT_TRUE(waitUntil([&] {
    read = session_->run({"sh", "-c", "wl-paste --type image/png > \"$1\"", "sh", pasted});
    return read.ok() && !loaded(pasted).isNull();
  })) << read.err;
  EXPECT_EQ(differences(loaded(pasted), loaded(saved().front())), 0);
}

// The selection shows the screen as it was at the trigger: what changes behind the
// overlay is not in the area saved, which is cut pixel for pixel from ScreenShot2's picture.
TEST_F(RealKWin, TheAreaIsCutFromTheScreenFrozenAtTheTrigger) {
  if (!picturesTaken()) {
    GTEST_SKIP() << "KWin offers no ScreenShot2 here (KWin 6 composites with QPainter without a GPU)";
  }
  ASSERT_NO_FATAL_FAILURE(startInstance());
  const QImage picture = noise(320, 240, 31);
  const QRect frame = showPicture(picture, "frozen");
  ASSERT_FALSE(frame.isEmpty());
  session_->tap(ctrlShift(KEY_4));
  ASSERT_TRUE(overlayShown()) << instance_->stderrText();
  // The window goes while the overlay is up.
  session_->stop(*probe_);
  probe_ = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    const std::vector<KWinSession::Window> shown = session_->windows();
    return std::none_of(shown.begin(), shown.end(), [](const KWinSession::Window &window) {
      return window.resourceClass == QStringLiteral("probe_window");
    });
  }));
  const QRect area(frame.topLeft() + QPoint(20, 30), QSize(200, 150));
  session_->drag(area.topLeft(), area.topLeft() + QPoint(area.width(), area.height()));
  const QImage saved = savedPicture(1);
  ASSERT_EQ(saved.size(), area.size()) << instance_->stderrText();
  EXPECT_EQ(differences(saved, picture.copy(20, 30, 200, 150)), 0);
  EXPECT_TRUE(overlayGone());
}

// The window shortcut finds the window under the pointer through KWin's script and saves
// exactly its pixels.
TEST_F(RealKWin, TheWindowShortcutSavesThePixelsOfTheWindowUnderThePointer) {
  if (!picturesTaken()) {
    GTEST_SKIP() << "KWin offers no ScreenShot2 here (KWin 6 composites with QPainter without a GPU)";
  }
  ASSERT_NO_FATAL_FAILURE(startInstance());
  const QImage picture = noise(300, 220, 32);
  // Off the middle, so that a window placed upside down in the layout is missed.
  const QRect frame = showPicture(picture, "picked", QPoint(140, 60));
  ASSERT_FALSE(frame.isEmpty());
  session_->click(frame.center());
  session_->tap(ctrlShift(KEY_5));
  ASSERT_TRUE(overlayShown()) << instance_->stderrText();
  // The pick is the window lit when the button goes up: it lights up, with its name on a
  // dark label in its middle, once the overlay has seen the pointer over it.
  const QPoint inside = frame.center() + QPoint(10, 10);
  session_->moveTo(inside);
  const auto labelled = [&](const QImage &shown) {
    const QRect middle(frame.center() - QPoint(60, 12), QSize(120, 24));
    int dark = 0;
    for (int y = middle.top(); y <= middle.bottom(); ++y) {
      for (int x = middle.left(); x <= middle.right(); ++x) {
        const QColor pixel = shown.pixelColor(x, y);
        dark += std::max({pixel.red(), pixel.green(), pixel.blue()}) < 80;
      }
    }
    return dark > middle.width() * middle.height() * 4 / 10;
  };
  ASSERT_TRUE(waitUntil([&] {
    const QImage shown = screenNow();
    return !shown.isNull() && labelled(shown);
  })) << "the window under the pointer lights up";
  session_->click(inside);
  const QImage saved = savedPicture(1);
  ASSERT_EQ(saved.size(), picture.size()) << instance_->stderrText();
  EXPECT_EQ(differences(saved, picture), 0);
  EXPECT_TRUE(overlayGone());
}

// The toast and the card are layer surfaces: placed at the output's right edge over the
// windows, and the window the user works in keeps the keyboard all along.
TEST_F(RealKWin, TheToastAndTheCardShowAtTheRightEdgeAndLeaveTheFocusAlone) {
  if (!picturesTaken()) {
    GTEST_SKIP() << "KWin offers no ScreenShot2 here (KWin 6 composites with QPainter without a GPU)";
  }
  // No area captured yet: repeating says so in a toast.
  std::ofstream(session_->configHome() + "/vistel/preferences.json") << R"({"didLaunchBefore": true})";
  ASSERT_FALSE(showPicture(noise(200, 150, 33), "worked-in").isEmpty());
  ASSERT_TRUE(waitUntil([&] { return activeWindow() == QStringLiteral("probe_window"); }))
      << activeWindow().toStdString();
  ASSERT_NO_FATAL_FAILURE(startInstance());
  const QRect screen = session_->screen();

  ASSERT_NO_FATAL_FAILURE(command("repeat"));
  const QRect corner(screen.right() + 1 - 400, screen.bottom() + 1 - 120, 400, 120);
  QRect toast;
  ASSERT_TRUE(waitUntil([&] { return !(toast = drawnIn(corner)).isEmpty(); })) << instance_->stderrText();
  screenNow().save(QString::fromStdString(std::string(VISTEL_TEST_ARTIFACTS) + "/e2e-kwin-toast.png"));
  EXPECT_NEAR(toast.right() + 1, screen.right() + 1 - 16, 2) << "16 points from the right edge";
  EXPECT_NEAR(toast.bottom() + 1, screen.bottom() + 1 - 16, 2) << "16 points from the bottom edge";
  EXPECT_GT(toast.width(), 100);
  EXPECT_EQ(activeWindow(), QStringLiteral("probe_window"));
  EXPECT_TRUE(waitUntil([&] { return drawnIn(corner).isEmpty(); }, seconds(30))) << "the toast left";

  ASSERT_NO_FATAL_FAILURE(command("screen"));
  const QRect cardArea(screen.right() + 1 - 300, screen.bottom() + 1 - 260, 300, 260);
  QRect card;
  // The flash over the whole screen comes first and goes; then the card alone is there.
  ASSERT_TRUE(waitUntil([&] {
    card = drawnIn(cardArea);
    return !card.isEmpty() && card.right() == screen.right() && card.left() > cardArea.left();
  })) << instance_->stderrText();
  screenNow().save(QString::fromStdString(std::string(VISTEL_TEST_ARTIFACTS) + "/e2e-kwin-card.png"));
  EXPECT_NEAR(card.bottom() + 1, screen.bottom() + 1 - 24, 2) << "24 points above the bottom edge";
  EXPECT_LT(card.width(), 200) << "only part of the card peeks in";
  EXPECT_EQ(activeWindow(), QStringLiteral("probe_window"));
  EXPECT_TRUE(waitUntil([&] { return drawnIn(cardArea).isEmpty(); }, seconds(40))) << "the card left";
  EXPECT_EQ(activeWindow(), QStringLiteral("probe_window"));
}

} // namespace
