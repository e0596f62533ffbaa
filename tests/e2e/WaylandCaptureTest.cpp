// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One-shot captures on a Wayland compositor (headless sway): each output and an area,
// pixel for pixel what grim reads, and a clear failure when the compositor is missing,
// stops answering or dies mid-capture.
#include "Pictures.h"
#include "SwaySession.h"
#include "VistelReady.h"

#include <QImage>
#include <chrono>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

// One line, ending in a newline.
bool oneLine(const std::string &text) {
  return !text.empty() && text.back() == '\n' && text.find('\n') == text.size() - 1;
}

// The device pixels of `length` logical ones at `scale`, as sway and grim count them: cut
// down to whole pixels.
int devicePixels(int length, double scale) {
  return static_cast<int>(std::floor(length * scale));
}

// The name of a row of scales: "scale125" for 1.25.
std::string scaleRowName(const ::testing::TestParamInfo<double> &row) {
  return "scale" + std::to_string(static_cast<int>(std::lround(row.param * 100)));
}

// Two outputs of different sizes, side by side with the second lower down, each showing a
// picture whose every pixel differs from its neighbours. `secondScale` makes the second an
// output of the same logical size (480 × 360) at that scale, whole or fractional.
class WaylandCapture : public ::testing::Test {
protected:
  void SetUp() override { startSession(1); }

  void startSession(double secondScale) {
    secondScale_ = secondScale;
    const QSize second(devicePixels(480, secondScale), devicePixels(360, secondScale));
    const std::string firstPicture = folder_.file("first.png");
    const std::string secondPicture = folder_.file("second.png");
    ASSERT_TRUE(noise(640, 400, 11).save(QString::fromStdString(firstPicture)));
    ASSERT_TRUE(noise(second.width(), second.height(), 12).save(QString::fromStdString(secondPicture)));
    SwaySession::Options options;
    options.outputs = {{640, 400, 0, 0, 1, firstPicture},
                       {second.width(), second.height(), 640, 120, secondScale, secondPicture}};
    session_ = std::make_unique<SwaySession>(options);
  }

  CommandResult vistel(const std::vector<std::string> &arguments,
                       const std::vector<std::string> &environment = {}) const {
    std::vector<std::string> argv{"env"};
    argv.insert(argv.end(), environment.begin(), environment.end());
    argv.push_back(SwaySession::binary("vistel"));
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return session_->run(argv, seconds(30));
  }

  // A folder the test user may write into, for the pictures shown: the session's own
  // comes only with the session.
  struct Folder {
    Folder() {
      std::string pattern = "/tmp/vistel-pictures-XXXXXX";
      path = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
      fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    }
    ~Folder() {
      std::error_code ignored;
      fs::remove_all(path, ignored);
    }
    std::string file(const std::string &name) const { return path + "/" + name; }
    std::string path;
  };

  double secondScale_ = 1;
  Folder folder_;
  std::unique_ptr<SwaySession> session_;
};

// One output of 560 × 280 logical pixels at a whole or fractional scale: the one-shot
// capture starts reading it before Qt starts, and an area is then cut from that picture.
class WaylandCaptureOneOutput : public WaylandCapture, public ::testing::WithParamInterface<double> {
protected:
  void SetUp() override {
    const QSize device = (QSizeF(560, 280) * GetParam()).toSize();
    const std::string picture = folder_.file("only.png");
    ASSERT_TRUE(noise(device.width(), device.height(), 13).save(QString::fromStdString(picture)));
    SwaySession::Options options;
    options.outputs = {{device.width(), device.height(), 0, 0, GetParam(), picture}};
    session_ = std::make_unique<SwaySession>(options);
  }
};

TEST_P(WaylandCaptureOneOutput, TheScreenAndAnAreaMatchGrim) {
  const double scale = GetParam();
  const std::string screen = session_->file("screen.png");
  const CommandResult screenSaid = vistel({"capture", "screen", "--output", screen});
  ASSERT_EQ(screenSaid.exitCode, 0) << screenSaid.err;
  // The mode's pixels, as grim reads them: not the whole number above a fractional scale.
  const QImage grimScreen = session_->grim(SwaySession::outputName(0));
  ASSERT_EQ(grimScreen.size(), (QSizeF(560, 280) * scale).toSize());
  EXPECT_EQ(loaded(screen).size(), grimScreen.size());
  EXPECT_EQ(differences(loaded(screen), grimScreen), 0);

  // Screen pixels are device pixels: the logical area (40, 20, 120, 80) times the scale,
  // whole at every scale here.
  const QRect logical(40, 20, 120, 80);
  const QRect device = QRectF(QPointF(logical.topLeft()) * scale, QSizeF(logical.size()) * scale).toRect();
  const std::string area = session_->file("area.png");
  const CommandResult areaSaid = vistel({"capture", "area", "--rect",
                                         std::to_string(device.x()) + "," + std::to_string(device.y()) + "," +
                                             std::to_string(device.width()) + "," + std::to_string(device.height()),
                                         "--output", area});
  ASSERT_EQ(areaSaid.exitCode, 0) << areaSaid.err;
  const QImage grim = session_->grim(logical);
  ASSERT_EQ(grim.size(), device.size());
  EXPECT_EQ(loaded(area).size(), device.size());
  EXPECT_EQ(differences(loaded(area), grim), 0);
  if (scale == std::floor(scale)) {
    const QSize whole = (QSizeF(560, 280) * scale).toSize();
    EXPECT_EQ(differences(loaded(area), noise(whole.width(), whole.height(), 13).copy(device)), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Scales, WaylandCaptureOneOutput, ::testing::Values(1.0, 1.25, 1.5, 1.75, 2.0), scaleRowName);

// An output whose logical size is not whole: 2560 × 1440 at 1.5 is 1706.67 × 960 logical
// pixels, which the compositor tells as whole ones.
class WaylandCaptureUnevenOutput : public WaylandCapture {
protected:
  void SetUp() override {
    const std::string picture = folder_.file("uneven.png");
    ASSERT_TRUE(noise(2560, 1440, 14).save(QString::fromStdString(picture)));
    SwaySession::Options options;
    options.outputs = {{2560, 1440, 0, 0, 1.5, picture}};
    session_ = std::make_unique<SwaySession>(options);
  }
};

TEST_F(WaylandCaptureUnevenOutput, TheScreenIsTheModesPixelsAndAnAreaIsGrims) {
  const std::string screen = session_->file("screen.png");
  const CommandResult screenSaid = vistel({"capture", "screen", "--output", screen});
  ASSERT_EQ(screenSaid.exitCode, 0) << screenSaid.err;
  ASSERT_EQ(session_->grim(SwaySession::outputName(0)).size(), QSize(2560, 1440));
  ASSERT_EQ(loaded(screen).size(), QSize(2560, 1440));

  // The logical area (1600, 900, 106, 60) reaches the output's right edge and bottom: grim
  // pictures it as 159 × 90 device pixels from (2400, 1350). grim resamples by the logical
  // size's fraction; Vistel's area is the screen's own pixels there, as its screen is.
  const std::string area = session_->file("area.png");
  const CommandResult areaSaid = vistel({"capture", "area", "--rect", "2400,1350,159,90", "--output", area});
  ASSERT_EQ(areaSaid.exitCode, 0) << areaSaid.err;
  ASSERT_EQ(session_->grim(QRect(1600, 900, 106, 60)).size(), QSize(159, 90));
  EXPECT_EQ(loaded(area).size(), QSize(159, 90));
  EXPECT_EQ(differences(loaded(area), loaded(screen).copy(2400, 1350, 159, 90)), 0);
}

// The second output at a scale of its own beside the first at 1: each keeps its own device
// pixels, whether whole or fractional.
class WaylandCaptureTwoOutputs : public WaylandCapture, public ::testing::WithParamInterface<double> {
protected:
  void SetUp() override { startSession(GetParam()); }
};

TEST_P(WaylandCaptureTwoOutputs, TheScreenIsTheFocusedOutputAndMatchesGrim) {
  const std::vector<QSize> devices{{640, 400}, {devicePixels(480, secondScale_), devicePixels(360, secondScale_)}};
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(SwaySession::outputName(i));
    ASSERT_TRUE(session_->swaymsg({"focus", "output", SwaySession::outputName(i)}));
    const std::string output = session_->file("screen-" + std::to_string(i) + ".png");
    const CommandResult said = vistel({"capture", "screen", "--output", output});
    ASSERT_EQ(said.exitCode, 0) << said.err;
    EXPECT_EQ(said.err, "");
    const QImage grim = session_->grim(SwaySession::outputName(i));
    ASSERT_EQ(grim.size(), devices[i]);
    EXPECT_EQ(loaded(output).size(), devices[i]);
    EXPECT_EQ(differences(loaded(output), grim), 0);
  }
  // At a whole scale the output shows its picture as it is.
  if (secondScale_ == std::floor(secondScale_)) {
    EXPECT_EQ(differences(loaded(session_->file("screen-1.png")), noise(devices[1].width(), devices[1].height(), 12)),
              0);
  }
}

TEST_P(WaylandCaptureTwoOutputs, AnAreaOfEachOutputMatchesGrim) {
  // Screen pixels from the top-left of the layout, at the first output's scale (1): the
  // second output begins at (640, 120), so the area is its (60, 30, 333, 211), which grim
  // pictures at that output's scale.
  const std::string second = session_->file("second-area.png");
  const CommandResult said = vistel({"capture", "area", "--rect", "700,150,333,211", "--output", second});
  ASSERT_EQ(said.exitCode, 0) << said.err;
  const QImage grim = session_->grim(QRect(700, 150, 333, 211));
  const QRect device(devicePixels(60, secondScale_), devicePixels(30, secondScale_), devicePixels(333, secondScale_),
                     devicePixels(211, secondScale_));
  ASSERT_EQ(grim.size(), device.size());
  EXPECT_EQ(loaded(second).size(), device.size());
  EXPECT_EQ(differences(loaded(second), grim), 0);
  if (secondScale_ == std::floor(secondScale_)) {
    EXPECT_EQ(differences(loaded(second),
                          noise(devicePixels(480, secondScale_), devicePixels(360, secondScale_), 12).copy(device)),
              0);
  }
  // An area of the first output stays at its own scale beside a larger one.
  const std::string first = session_->file("first-area.png");
  ASSERT_EQ(vistel({"capture", "area", "--rect", "100,50,200,120", "--output", first}).exitCode, 0);
  EXPECT_EQ(loaded(first).size(), QSize(200, 120));
  EXPECT_EQ(differences(loaded(first), session_->grim(QRect(100, 50, 200, 120))), 0);
  EXPECT_EQ(differences(loaded(first), noise(640, 400, 11).copy(100, 50, 200, 120)), 0);
}

INSTANTIATE_TEST_SUITE_P(Scales, WaylandCaptureTwoOutputs, ::testing::Values(1.0, 1.5, 2.0), scaleRowName);

TEST_F(WaylandCapture, TheRunningInstanceSavesTheFocusedOutput) {
  ChildProcess &running = session_->start({SwaySession::binary("vistel")});
  ASSERT_TRUE(session_->swaymsg({"focus", "output", SwaySession::outputName(1)}));
  // `vistel screen` says 3 until the instance answers on its socket, then 0.
  const CommandResult said = onceListening(running, [&] { return vistel({"screen"}); });
  ASSERT_EQ(said.exitCode, 0) << said.err << running.stderrText();
  const fs::path folder = session_->home() + "/Pictures/Vistel";
  std::string file;
  ASSERT_TRUE(waitUntil([&] {
    std::error_code error;
    for (const auto &entry : fs::directory_iterator(folder, error)) {
      file = entry.path().string();
    }
    return !file.empty();
  })) << running.stderrText();
  // Polled: the file may still be being written.
  EXPECT_TRUE(waitUntil([&] { return differences(loaded(file), noise(480, 360, 12)) == 0; })) << file;

  // Copied too, though no window of Vistel ever had the keyboard; and again after another
  // program took the clipboard.
  const auto pastedPicture = [&] {
    CommandResult pasted;
    waitUntil([&] {
      pasted = session_->run({"wl-paste", "--no-newline", "--type", "image/png"}, seconds(10));
      return pasted.ok() && !pasted.out.empty();
    });
    return QImage::fromData(QByteArray::fromStdString(pasted.out), "PNG");
  };
  EXPECT_EQ(differences(pastedPicture(), noise(480, 360, 12)), 0) << running.stderrText();
  // wl-copy stays behind to serve its text: its output must not hold the test's pipes.
  ASSERT_TRUE(session_->run({"sh", "-c", "wl-copy 'some text' >/dev/null 2>&1"}, seconds(10)).ok());
  ASSERT_TRUE(session_->swaymsg({"focus", "output", SwaySession::outputName(0)}));
  ASSERT_EQ(vistel({"screen"}).exitCode, 0);
  EXPECT_TRUE(waitUntil([&] { return differences(pastedPicture(), noise(640, 400, 11)) == 0; }))
      << running.stderrText();
}

TEST_F(WaylandCapture, TheOverrideChoosesTheAdaptersWhateverTheSessionSays) {
  // XDG_SESSION_TYPE=x11 alone would pick X11, where there is no display at all.
  const std::string output = session_->file("forced.png");
  const CommandResult forced =
      vistel({"capture", "screen", "--output", output}, {"XDG_SESSION_TYPE=x11", "VISTEL_PLATFORM=wayland"});
  EXPECT_EQ(forced.exitCode, 0) << forced.err;
  EXPECT_FALSE(loaded(output).isNull());
}

TEST_F(WaylandCapture, AboutDesktopTellsTheWayOfEachConcern) {
  const CommandResult said = vistel({"--about-desktop"});
  EXPECT_EQ(said.exitCode, 0) << said.err;
  EXPECT_NE(said.out.find("\nWayland"), std::string::npos) << said.out;
  EXPECT_NE(said.out.find("; capture: wlr-screencopy; shortcuts: sway configuration lines; windows: sway IPC; "
                          "pointer: sway's focused output; card and toast: layer surfaces\n"),
            std::string::npos)
      << said.out;
}

TEST_F(WaylandCapture, NoCompositorIsOneLineAndTheNoDisplayExitCode) {
  const std::string output = session_->file("none.png");
  const CommandResult said = vistel({"capture", "screen", "--output", output}, {"WAYLAND_DISPLAY=wayland-77"});
  EXPECT_EQ(said.exitCode, 4);
  EXPECT_TRUE(oneLine(said.err)) << said.err;
  EXPECT_NE(said.err.find("\"wayland-77\""), std::string::npos) << said.err;
  EXPECT_FALSE(fs::exists(output));
}

TEST_F(WaylandCapture, ACompositorThatStopsAnsweringTimesOut) {
  session_->compositor().signal(SIGSTOP);
  const std::string output = session_->file("stalled.png");
  const auto started = std::chrono::steady_clock::now();
  const CommandResult said = vistel({"capture", "screen", "--output", output});
  const auto took = std::chrono::steady_clock::now() - started;
  session_->compositor().signal(SIGCONT);
  EXPECT_EQ(said.exitCode, 1);
  EXPECT_TRUE(oneLine(said.err)) << said.err;
  EXPECT_NE(said.err.find("could not capture the screen: the Wayland compositor did not answer"), std::string::npos)
      << said.err;
  EXPECT_LT(took, seconds(15));
  EXPECT_FALSE(fs::exists(output));
}

TEST_F(WaylandCapture, ACompositorKilledMidCaptureIsAnErrorAndNoFile) {
  // sway holds still while the capture connects, then dies under it.
  session_->compositor().signal(SIGSTOP);
  const std::string output = session_->file("killed.png");
  ChildProcess &capture = session_->start({SwaySession::binary("vistel"), "capture", "screen", "--output", output});
  ASSERT_TRUE(waitUntil([&] {
    // The capture's connection has reached sway's socket once the process has it open.
    const std::string fds = "/proc/" + std::to_string(capture.pid()) + "/fd";
    std::error_code error;
    for (const auto &entry : fs::directory_iterator(fds, error)) {
      if (fs::read_symlink(entry.path(), error).string().rfind("socket:", 0) == 0) {
        return true;
      }
    }
    return !capture.running();
  }));
  session_->compositor().signal(SIGKILL);
  const std::optional<int> exit = capture.waitForExit(seconds(15));
  ASSERT_TRUE(exit.has_value()) << "the capture hangs";
  EXPECT_EQ(*exit, 1);
  EXPECT_TRUE(oneLine(capture.stderrText())) << capture.stderrText();
  // Killed before or after the capture's own connection reached it: either way it says so.
  EXPECT_NE(capture.stderrText().find("vistel: could not capture the screen: "), std::string::npos)
      << capture.stderrText();
  EXPECT_NE(capture.stderrText().find("compositor"), std::string::npos) << capture.stderrText();
  EXPECT_FALSE(fs::exists(output));
}

} // namespace
