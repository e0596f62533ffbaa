// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Captures through KWin's ScreenShot2 D-Bus interface, against a python3-dbusmock stand-in
// with the interface's real signatures on a private session bus (this machine has no GPU,
// so KWin itself offers no ScreenShot2). sway only gives Qt its outputs here; the
// stand-in's picture differs from what sway shows, so a picture read any other way fails.
#include "KWinStandInBus.h"
#include "Pictures.h"
#include "SwaySession.h"
#include "VistelReady.h"

#include <QJsonArray>
#include <QJsonObject>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

class KWinCapture : public ::testing::Test {
protected:
  void SetUp() override {
    SwaySession::Options options;
    options.outputs = {{640, 400, 0, 0, 1, {}}};
    session_ = std::make_unique<SwaySession>(options);
    // The desktop KWin would show: ARGB32, premultiplied (opaque, so the same), row after row.
    desktop_ = noise(640, 400, 21).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // A fatal assertion inside the helper only leaves the helper; this wrapper makes SetUp stop as
    // well.
    ASSERT_NO_FATAL_FAILURE(startKWinStandInBus(*session_, desktop_, {"kwin_screenshot2.py"}, bus_));
  }

  // The stand-in in one of its modes; false when it does not come up.
  bool startKWin(const std::string &mode) {
    const QJsonObject parameters{
        {"picture", QString::fromStdString(session_->file("desktop.raw"))},
        {"width", 640},
        {"height", 400},
        {"log", QString::fromStdString(session_->file("kwin-calls.log"))},
        {"outputs", QJsonObject{{"HEADLESS-1", QJsonArray{0, 0, 640, 400}}}},
        {"mode", QString::fromStdString(mode)},
    };
    kwin_ = &session_->start({"env", "DBUS_SESSION_BUS_ADDRESS=" + bus_, "/usr/bin/python3", "-m", "dbusmock",
                              "--template", session_->file("kwin_screenshot2.py"), "-p",
                              QJsonDocument(parameters).toJson(QJsonDocument::Compact).toStdString()});
    return waitUntil([&] {
             const CommandResult owner =
                 session_->run({"env", "DBUS_SESSION_BUS_ADDRESS=" + bus_, "gdbus", "call", "--session", "--dest",
                                "org.freedesktop.DBus", "--object-path", "/org/freedesktop/DBus", "--method",
                                "org.freedesktop.DBus.NameHasOwner", "org.kde.KWin.ScreenShot2"});
             return owner.out.find("true") != std::string::npos || !kwin_->running();
           }) &&
           kwin_->running();
  }

  // With `capture` empty the variable is not set at all, and the program picks its own way to
  // capture. The limit of 40 seconds lies above the 30 that the failure test allows, so an answer
  // that is too slow gets measured there and not cut off.
  CommandResult vistel(const std::vector<std::string> &arguments, const std::string &capture = "") const {
    std::vector<std::string> argv{"env", "DBUS_SESSION_BUS_ADDRESS=" + bus_};
    if (!capture.empty()) {
      argv.push_back("VISTEL_WAYLAND_CAPTURE=" + capture);
    }
    argv.push_back(SwaySession::binary("vistel"));
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return session_->run(argv, seconds(40));
  }

  // The calls the stand-in received, one JSON object each.
  std::vector<QJsonObject> calls() const { return standInCalls(*session_, "kwin-calls.log"); }

  std::unique_ptr<SwaySession> session_;
  std::string bus_;
  QImage desktop_;
  ChildProcess *kwin_ = nullptr;
};

// Compared as a whole object, so an additional option fails the tests just as a missing or changed
// one does.
const QJsonObject expectedOptions{{"include-cursor", false}, {"native-resolution", true}};

TEST_F(KWinCapture, ScreenAndAreaArriveThroughThePipeKWinIsHanded) {
  ASSERT_TRUE(startKWin("serve")) << kwin_->stderrText();
  const std::string screen = session_->file("screen.png");
  const CommandResult screenSaid = vistel({"capture", "screen", "--output", screen}, "kwin");
  ASSERT_EQ(screenSaid.exitCode, 0) << screenSaid.err << kwin_->stderrText();
  EXPECT_EQ(differences(loaded(screen), desktop_), 0);

  const std::string area = session_->file("area.png");
  const CommandResult areaSaid = vistel({"capture", "area", "--rect", "100,50,200,120", "--output", area}, "kwin");
  ASSERT_EQ(areaSaid.exitCode, 0) << areaSaid.err << kwin_->stderrText();
  // The rectangle is x, y, width, height: 100,50,200,120 covers columns 100 to 299 and rows 50 to
  // 169 of the desktop.
  EXPECT_EQ(differences(loaded(area), desktop_.copy(100, 50, 200, 120)), 0);

  const std::vector<QJsonObject> received = calls();
  // Has to be fatal, since the lines below index both entries. The log holds the calls in the
  // order of the two captures.
  ASSERT_EQ(received.size(), 2U);
  EXPECT_EQ(received[0]["method"].toString(), "CaptureScreen");
  EXPECT_EQ(received[0]["arguments"].toArray(), (QJsonArray{"HEADLESS-1"}));
  EXPECT_EQ(received[1]["method"].toString(), "CaptureArea");
  EXPECT_EQ(received[1]["arguments"].toArray(), (QJsonArray{100, 50, 200, 120}));
  for (const QJsonObject &call : received) {
    EXPECT_EQ(call["options"].toObject(), expectedOptions);
    EXPECT_EQ(call["pipe"].toString(), "fifo-write") << "KWin gets the write end of a pipe";
  }
}

// The running instance's selection shows KWin's picture of each output, frozen at the
// trigger: one area call per output before the overlay comes up.
TEST_F(KWinCapture, TheSelectionFreezesWhatKWinShows) {
  ASSERT_TRUE(startKWin("serve")) << kwin_->stderrText();
  ChildProcess &instance = session_->start(
      {"env", "DBUS_SESSION_BUS_ADDRESS=" + bus_, "VISTEL_WAYLAND_CAPTURE=kwin", SwaySession::binary("vistel")});
  // This second process only passes the command on, so it needs no capture variable; the running
  // instance was given its own above.
  const CommandResult said = onceListening(instance, [&] { return vistel({"area"}); });
  ASSERT_EQ(said.exitCode, 0) << said.err << instance.stderrText();
  // The command can return before the instance has asked for the picture, so the log is polled and
  // not read just once.
  ASSERT_TRUE(waitUntil([&] { return !calls().empty(); })) << instance.stderrText();
  const std::vector<QJsonObject> received = calls();
  ASSERT_EQ(received.size(), 1U);
  EXPECT_EQ(received[0]["method"].toString(), "CaptureArea");
  EXPECT_EQ(received[0]["arguments"].toArray(), (QJsonArray{0, 0, 640, 400}));
  EXPECT_EQ(received[0]["options"].toObject(), expectedOptions);
  // A second trigger closes the selection; nothing more is asked of KWin.
  EXPECT_EQ(vistel({"area"}).exitCode, 0);
  EXPECT_EQ(calls().size(), 1U);
}

TEST_F(KWinCapture, ScreencopyComesFirstWhereTheCompositorOffersIt) {
  ASSERT_TRUE(startKWin("serve")) << kwin_->stderrText();
  const std::string screen = session_->file("probed.png");
  const CommandResult said = vistel({"capture", "screen", "--output", screen});
  ASSERT_EQ(said.exitCode, 0) << said.err;
  EXPECT_TRUE(calls().empty()) << "screencopy comes first where it is offered";
}

TEST_F(KWinCapture, FailuresAreOneLineExitCodeOneAndNoFile) {
  const struct {
    const char *mode;
    const char *says;
  } cases[] = {
      {"refuse", "KWin does not allow Vistel to take screenshots."},
      {"short", "KWin sent a picture that does not match its description"},
      {"silent", "KWin did not answer within"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.mode);
    ASSERT_TRUE(startKWin(c.mode)) << kwin_->stderrText();
    const std::string output = session_->file(std::string(c.mode) + ".png");
    const auto started = std::chrono::steady_clock::now();
    const CommandResult said = vistel({"capture", "screen", "--output", output}, "kwin");
    EXPECT_LT(std::chrono::steady_clock::now() - started, seconds(30)) << "the request has a time limit";
    EXPECT_EQ(said.exitCode, 1);
    // The first newline must also be the last character, which means exactly one line: "abc\n" has
    // it at 3 and a size of 4. For empty text both sides are npos and compare equal; the search
    // for the message below rejects that case.
    EXPECT_EQ(said.err.find('\n'), said.err.size() - 1) << said.err;
    EXPECT_NE(said.err.find(c.says), std::string::npos) << said.err;
    EXPECT_FALSE(fs::exists(output));
    kwin_->end();
    ASSERT_TRUE(waitUntil([&] {
      return session_
                 ->run({"env", "DBUS_SESSION_BUS_ADDRESS=" + bus_, "gdbus", "call", "--session", "--dest",
                        "org.freedesktop.DBus", "--object-path", "/org/freedesktop/DBus", "--method",
                        "org.freedesktop.DBus.NameHasOwner", "org.kde.KWin.ScreenShot2"})
                 .out.find("false") != std::string::npos;
    }));
  }
}

} // namespace
