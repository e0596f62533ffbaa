// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Vistel on a real KDE Plasma 5 compositor: KWin 5.27 headless, one for the whole suite.
// Keys come through KWin's fake input as from a keyboard, so a shortcut fires only when
// kglobalaccel matches it the way KWin hands keys over; pictures come through ScreenShot2,
// which KWin grants on Vistel's installed desktop file.
#include "KWinSession.h"
#include "Pictures.h"

#include <QImage>
#include <array>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <linux/input-event-codes.h>
#include <memory>

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

class RealKWin : public ::testing::Test {
public:
  static void SetUpTestSuite() {
    if (!KWinSession::installed()) {
      return;
    }
    try {
      session_ = std::make_unique<KWinSession>(KWinSession::Options{});
    } catch (const std::exception &error) {
      failure_ = error.what();
    }
  }
  static void TearDownTestSuite() { session_.reset(); }

protected:
  void SetUp() override {
    if (!KWinSession::installed()) {
      GTEST_SKIP() << "KWin is not installed";
    }
    ASSERT_TRUE(session_) << failure_;
    fs::remove_all(saveFolder());
  }
  void TearDown() override {
    if (instance_ == nullptr) {
      return;
    }
    session_->stop(*instance_);
    instance_ = nullptr;
    // kglobalaccel keeps what a program registered after it ended: the next instance
    // starts from nothing, so its shortcuts show when it has bound them.
    for (const char *name : actions) {
      session_->call({"--dest", "org.kde.kglobalaccel", "--object-path", "/kglobalaccel", "--method",
                      "org.kde.KGlobalAccel.unregister", "vistel", name});
    }
    ASSERT_EQ(boundShortcuts(), 0);
  }

  static std::string saveFolder() { return session_->home() + "/Pictures/Vistel"; }
  static std::string program() { return fs::canonical(std::string(VISTEL_BIN_DIR) + "/vistel").string(); }

  CommandResult vistel(const std::vector<std::string> &arguments) const {
    std::vector<std::string> argv{program()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return session_->run(argv, seconds(40));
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

  static std::vector<std::string> saved() {
    std::vector<std::string> files;
    std::error_code error;
    std::vector<std::pair<fs::file_time_type, std::string>> found;
    for (const auto &entry : fs::directory_iterator(saveFolder(), error)) {
      found.emplace_back(entry.last_write_time(error), entry.path().string());
    }
    // In the order written: names of one second sort " (2)" before the first.
    std::sort(found.begin(), found.end());
    files.reserve(found.size());
    for (auto &[written, path] : found) {
      files.push_back(std::move(path));
    }
    return files;
  }
  // Waits for the `count`-th saved picture, whole; its size.
  static QSize savedPicture(size_t count) {
    QSize size;
    waitUntil(
        [&] {
          const std::vector<std::string> files = saved();
          if (files.size() < count) {
            return false;
          }
          size = QImage(QString::fromStdString(files.at(count - 1))).size();
          return size.isValid();
        },
        seconds(60));
    return size;
  }
  // Whether one of Vistel's windows covers the screen and has the keyboard: a selection is up.
  bool overlayShown() const {
    return waitUntil([&] {
      for (const KWinSession::Window &window : session_->windows()) {
        if (window.frame == session_->screen() && window.active &&
            window.resourceClass.contains(QStringLiteral("vistel"), Qt::CaseInsensitive)) {
          return true;
        }
      }
      return false;
    });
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

  static std::vector<uint32_t> ctrlShift(uint32_t key) { return {KEY_LEFTCTRL, KEY_LEFTSHIFT, key}; }

  static constexpr std::array actions{"area", "window", "screen", "ocr", "repeat", "delayed"};
  static std::unique_ptr<KWinSession> session_;
  static std::string failure_;
  ChildProcess *instance_ = nullptr;
};

std::unique_ptr<KWinSession> RealKWin::session_;
std::string RealKWin::failure_;

// The six default shortcuts, typed as keys: each one starts its capture.
TEST_F(RealKWin, TheDefaultShortcutsCaptureThroughKGlobalAccel) {
  ASSERT_NO_FATAL_FAILURE(startInstance());
  const QSize screen = session_->screen().size();

  // Capture Screen, Ctrl+Shift+3.
  session_->tap(ctrlShift(KEY_3));
  EXPECT_EQ(savedPicture(1), screen) << instance_->stderrText();

  // Capture Area, Ctrl+Shift+4: the selection comes up and a drag saves the rectangle.
  session_->tap(ctrlShift(KEY_4));
  ASSERT_TRUE(overlayShown()) << instance_->stderrText();
  session_->drag({100, 100}, {300, 250});
  EXPECT_EQ(savedPicture(2), QSize(200, 150)) << instance_->stderrText();
  ASSERT_TRUE(overlayGone());

  // Repeat Last Area, Ctrl+Shift+7: the same rectangle again.
  session_->tap(ctrlShift(KEY_7));
  EXPECT_EQ(savedPicture(3), QSize(200, 150)) << instance_->stderrText();

  // Capture Window and Recognize Text / QR, Ctrl+Shift+5 and 6: their selections come up.
  for (const uint32_t key : {KEY_5, KEY_6}) {
    SCOPED_TRACE(key);
    session_->tap(ctrlShift(key));
    EXPECT_TRUE(overlayShown()) << instance_->stderrText();
    session_->tap({KEY_ESC});
    EXPECT_TRUE(overlayGone());
  }

  // Delayed Screenshot (3s), Ctrl+Shift+8.
  session_->tap(ctrlShift(KEY_8));
  EXPECT_EQ(savedPicture(4), screen) << instance_->stderrText();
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
  session_->tap(ctrlShift(KEY_3));
  EXPECT_EQ(savedPicture(1), session_->screen().size()) << instance_->stderrText();
  // Back to the US layout: "#" again.
  ASSERT_NO_FATAL_FAILURE(session_->setKeyboardLayouts("us,fr", 0));
  EXPECT_TRUE(waitUntil([&] { return keysOf("screen") == screenKeys('#'); })) << keysOf("screen");
  session_->tap(ctrlShift(KEY_3));
  EXPECT_EQ(savedPicture(2), session_->screen().size()) << instance_->stderrText();
  ASSERT_NO_FATAL_FAILURE(session_->setKeyboardLayouts("us", 0));
}

// ScreenShot2 serves Vistel on its installed desktop file: the screen and an area of it.
TEST_F(RealKWin, ScreenAndAreaComeThroughScreenShot2) {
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
  ASSERT_NO_FATAL_FAILURE(startInstance());
  session_->tap(ctrlShift(KEY_3));
  ASSERT_EQ(savedPicture(1), session_->screen().size()) << instance_->stderrText();
  const std::string pasted = session_->file("pasted.png");
  CommandResult read;
  ASSERT_TRUE(waitUntil([&] {
    read = session_->run({"sh", "-c", "wl-paste --type image/png > \"$1\"", "sh", pasted});
    return read.ok() && !loaded(pasted).isNull();
  })) << read.err;
  EXPECT_EQ(differences(loaded(pasted), loaded(saved().front())), 0);
}

} // namespace
