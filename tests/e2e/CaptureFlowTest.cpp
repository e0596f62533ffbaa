// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Every capture action end to end: the real vistel on a private X server with a window
// manager, its shortcuts pressed and its selections dragged through XTest, and the files
// and the clipboard checked against what was on screen.
#include "Pictures.h"
#include "VistelReady.h"
#include "XSession.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <X11/keysym.h>
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

namespace {

constexpr uint16_t ctrlShift = XSession::Control | XSession::Shift;
namespace fs = std::filesystem;

// Four numbers of an xprop CARDINAL list ("NAME(CARDINAL) = 1, 1, 20, 5").
std::vector<int> cardinals(const std::string &xpropLine) {
  std::vector<int> values;
  std::istringstream rest(xpropLine.substr(xpropLine.find('=') + 1));
  for (std::string value; std::getline(rest, value, ',');) {
    values.push_back(std::stoi(value));
  }
  return values;
}

// The mean difference of the colour channels of two pictures of one size.
double meanDifference(const QImage &a, const QImage &b) {
  double sum = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
    }
  }
  return sum / (3.0 * a.width() * a.height());
}

class CaptureFlowTest : public ::testing::Test {
protected:
  static XSession::Options options() {
    XSession::Options o;
    o.width = 1280;
    o.height = 800;
    o.monitors = {{"*L", 0, 0, 640, 800, true}, {"R", 640, 0, 640, 800, false}};
    o.windowManager = true;
    return o;
  }

  void SetUp() override {
    picture = noise(1280, 800, 7);
    const std::string path = session.directory() + "/noise.png";
    ASSERT_TRUE(picture.save(QString::fromStdString(path)));
    background = &session.start({XSession::binary("probe_picture"), "--image", path, "--rect", "0,0,1280,800"});
    ASSERT_TRUE(background->waitForOutput("shown"));
    ASSERT_TRUE(waitUntil([&] { return differences(session.grab(0, 0, 64, 64), picture.copy(0, 0, 64, 64)) == 0; }));
    vistel = &session.start({XSession::binary("vistel")});
    ASSERT_TRUE(waitForVistel(session)) << vistel->stderrText();
    ASSERT_TRUE(session.keyHeldElsewhere(XK_3, ctrlShift) && session.keyHeldElsewhere(XK_8, ctrlShift))
        << vistel->stderrText();
  }

  std::string saveFolder() const { return session.home() + "/Pictures/Vistel"; }
  // The captures saved so far, by name.
  std::set<std::string> saved() const {
    std::set<std::string> names;
    std::error_code error;
    for (const auto &entry : fs::directory_iterator(saveFolder(), error)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("Vistel ", 0) == 0 && name.size() > 4 && name.substr(name.size() - 4) == ".png") {
        names.insert(name);
      }
    }
    return names;
  }
  // Waits for the next capture file; its path.
  std::optional<std::string> nextCapture(const std::set<std::string> &before,
                                         std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
    std::string found;
    const bool appeared = waitUntil(
        [&] {
          for (const std::string &name : saved()) {
            if (before.count(name) == 0) {
              found = name;
              return true;
            }
          }
          return false;
        },
        timeout);
    if (!appeared) {
      ADD_FAILURE() << "no capture was saved; vistel said:\n" << vistel->stderrText();
      return std::nullopt;
    }
    return saveFolder() + "/" + found;
  }
  void dragArea(int x1, int y1, int x2, int y2) {
    ASSERT_TRUE(session.mouseMove(x1, y1));
    ASSERT_TRUE(session.mouseDown());
    ASSERT_TRUE(session.mouseMove((x1 + x2) / 2, (y1 + y2) / 2));
    ASSERT_TRUE(session.mouseMove(x2, y2));
    // The selection follows the pointer at 60 Hz: let it see the last position.
    ASSERT_TRUE(waitUntil([&] { return session.run({"xdotool", "getmouselocation"}).ok(); }));
    ASSERT_TRUE(session.mouseUp());
  }
  // The overlay is up once a full-screen window of vistel is mapped.
  bool overlayShown() {
    return waitUntil([&] {
      return !session.run({"xdotool", "search", "--onlyvisible", "--class", "vistel"}).out.empty();
    });
  }

  // Picks a managed window of another program (ImageMagick's viewer, framed by the window
  // manager) in window mode and checks the capture: the window with its frame, the
  // picture exactly inside it.
  void captureClickedViewer(bool namesItsProcess) {
    background->end(); // windows show on the bare desktop
    const QImage target = noise(300, 200, 11);
    const std::string path = session.directory() + "/target.png";
    ASSERT_TRUE(target.save(QString::fromStdString(path)));
    // A managed window of another program (ImageMagick's viewer), framed by the window manager.
    ChildProcess &viewer = session.start({"display", "-title", "Target", "-geometry", "+200+200", path});
    std::vector<std::string> ids;
    ASSERT_TRUE(waitUntil([&] { return !(ids = session.findWindows("^Target$")).empty(); }));
    std::vector<int> extents;
    ASSERT_TRUE(waitUntil([&] {
      const CommandResult frame = session.run({"xprop", "-id", ids.front(), "_NET_FRAME_EXTENTS"});
      if (frame.out.find('=') == std::string::npos) {
        return false;
      }
      extents = cardinals(frame.out);
      return extents.size() == 4;
    }));
    ASSERT_EQ(session.run({"xprop", "-id", ids.front(), "_NET_WM_PID"}).out.find('='), std::string::npos)
        << "the viewer names no process of its own";
    if (namesItsProcess) {
      // Say which one it is, as most programs do.
      ASSERT_TRUE(session
                      .run({"xprop", "-id", ids.front(), "-f", "_NET_WM_PID", "32c", "-set", "_NET_WM_PID",
                            std::to_string(viewer.pid())})
                      .ok());
    }

    ASSERT_TRUE(session.mouseMove(1000, 700)); // away from every window
    ASSERT_TRUE(session.key("ctrl+shift+5"));
    ASSERT_TRUE(overlayShown());
    const std::set<std::string> before = saved();
    // The click picks the window highlighted at the last poll: wait for the highlight.
    const QImage unlit = session.grab(340, 290, 16, 16);
    ASSERT_TRUE(session.mouseMove(350, 300));
    ASSERT_TRUE(waitUntil([&] { return meanDifference(session.grab(340, 290, 16, 16), unlit) > 8; }));
    ASSERT_TRUE(session.click());
    const std::optional<std::string> file = nextCapture(before);
    ASSERT_TRUE(file);
    // The window with its frame; the picture sits inside it exactly.
    const QImage captured = loaded(*file);
    const int left = extents[0];
    const int top = extents[2];
    EXPECT_EQ(captured.size(), QSize(300 + extents[0] + extents[1], 200 + extents[2] + extents[3]));
    EXPECT_EQ(differences(captured.copy(left, top, 300, 200), target), 0)
        << "captured " << captured.width() << "x" << captured.height();
  }

  XSession session{options()};
  QImage picture;
  ChildProcess *background = nullptr; // the picture above every window
  ChildProcess *vistel = nullptr;
};

TEST_F(CaptureFlowTest, FullScreenSavesTheMonitorUnderThePointerPixelExactAndCopiesIt) {
  ASSERT_TRUE(session.mouseMove(900, 300));
  const std::set<std::string> before = saved();
  ASSERT_TRUE(session.key("ctrl+shift+3"));
  const std::optional<std::string> file = nextCapture(before);
  ASSERT_TRUE(file);
  EXPECT_EQ(differences(loaded(*file), picture.copy(640, 0, 640, 800)), 0);
  EXPECT_TRUE(waitUntil([&] { return session.clipboardBytes("image/png") == readFile(*file); }))
      << "the clipboard holds the saved PNG";
}

TEST_F(CaptureFlowTest, AnAreaDragSavesExactlyThatAreaAndRepeatTakesItAgain) {
  ASSERT_TRUE(session.key("ctrl+shift+4"));
  ASSERT_TRUE(overlayShown());
  std::set<std::string> before = saved();
  dragArea(100, 120, 340, 260);
  const std::optional<std::string> file = nextCapture(before);
  ASSERT_TRUE(file);
  EXPECT_EQ(differences(loaded(*file), picture.copy(100, 120, 240, 140)), 0);

  before = saved();
  ASSERT_TRUE(session.key("ctrl+shift+7"));
  const std::optional<std::string> repeated = nextCapture(before);
  ASSERT_TRUE(repeated);
  EXPECT_EQ(differences(loaded(*repeated), picture.copy(100, 120, 240, 140)), 0);
}

TEST_F(CaptureFlowTest, EscapeClosesTheOverlayAndSavesNothing) {
  ASSERT_TRUE(session.key("ctrl+shift+4"));
  ASSERT_TRUE(overlayShown());
  ASSERT_TRUE(session.mouseMove(50, 50));
  ASSERT_TRUE(session.key("Escape"));
  // A following full-screen capture is the only file.
  ASSERT_TRUE(waitUntil([&] {
    return session.run({"xdotool", "search", "--onlyvisible", "--class", "vistel"}).out.empty();
  }));
  ASSERT_TRUE(session.key("ctrl+shift+3"));
  ASSERT_TRUE(nextCapture({}));
  EXPECT_EQ(saved().size(), 1U);
  EXPECT_EQ(differences(loaded(saveFolder() + "/" + *saved().begin()), picture.copy(0, 0, 640, 800)), 0);
}

// The overlay holds the keyboard, so the desktop delivers no hot key meanwhile: the
// overlay itself must see the shortcut, and a trigger while it is up only closes it.
TEST_F(CaptureFlowTest, ACaptureShortcutWhileTheOverlayIsUpOnlyClosesIt) {
  ASSERT_TRUE(session.mouseMove(50, 50));
  ASSERT_TRUE(session.key("ctrl+shift+4"));
  ASSERT_TRUE(overlayShown());
  ASSERT_TRUE(session.key("ctrl+shift+3"));
  EXPECT_TRUE(waitUntil([&] {
    return session.run({"xdotool", "search", "--onlyvisible", "--class", "vistel"}).out.empty();
  })) << "the overlay is still up";
  // The next press captures, and its file is the only one.
  ASSERT_TRUE(session.key("ctrl+shift+3"));
  ASSERT_TRUE(nextCapture({}));
  EXPECT_EQ(saved().size(), 1U);
  EXPECT_EQ(differences(loaded(saveFolder() + "/" + *saved().begin()), picture.copy(0, 0, 640, 800)), 0);
}

TEST_F(CaptureFlowTest, DelayedCaptureTakesTheMonitorThePointerIsOnAfterThreeSeconds) {
  ASSERT_TRUE(session.mouseMove(100, 100));
  const std::set<std::string> before = saved();
  const auto pressed = std::chrono::steady_clock::now();
  ASSERT_TRUE(session.key("ctrl+shift+8"));
  ASSERT_TRUE(session.mouseMove(1000, 400)); // onto the right monitor during the countdown
  const std::optional<std::string> file = nextCapture(before);
  ASSERT_TRUE(file);
  EXPECT_GE(std::chrono::steady_clock::now() - pressed, std::chrono::seconds(3));
  EXPECT_EQ(differences(loaded(*file), picture.copy(640, 0, 640, 800)), 0);
}

TEST_F(CaptureFlowTest, WindowCaptureTakesTheClickedWindow) {
  captureClickedViewer(true);
}

// Many programs set no _NET_WM_PID; the X server still knows which local process owns
// the window, and a window of no known process would be a candidate all the same.
TEST_F(CaptureFlowTest, WindowCaptureTakesAWindowThatNamesNoProcess) {
  captureClickedViewer(false);
}

TEST_F(CaptureFlowTest, TextRecognitionPutsTheTextOnTheClipboard) {
  const std::string path = session.directory() + "/text.png";
  ASSERT_TRUE(session
                  .run({"convert", "-size", "520x120", "xc:white", "-fill", "black", "-pointsize", "56", "-gravity",
                        "center", "-annotate", "0", "Hello Vistel", path})
                  .ok());
  ChildProcess &text = session.start({XSession::binary("probe_picture"), "--image", path, "--rect", "60,300,520,120"});
  ASSERT_TRUE(text.waitForOutput("shown"));
  ASSERT_TRUE(session.key("ctrl+shift+6"));
  ASSERT_TRUE(overlayShown());
  dragArea(60, 300, 580, 420);
  std::optional<std::string> copied;
  EXPECT_TRUE(waitUntil([&] {
    copied = session.clipboardBytes("text/plain");
    return copied && copied->find("Hello Vistel") != std::string::npos;
  })) << (copied ? *copied : std::string("(nothing)"))
      << "\n"
      << vistel->stderrText();
  EXPECT_TRUE(saved().empty()) << "text is not saved as an image";
}

} // namespace
