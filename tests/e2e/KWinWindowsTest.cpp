// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window pick on KWin, whose window places come from a script KWin runs: against a
// python3-dbusmock stand-in of KWin's script loader (org.kde.kwin.Scripting and
// org.kde.kwin.Script, real signatures), which answers a run script as KWin does, with a
// canned window list, and a stand-in of ScreenShot2 for the frozen picture. sway only gives
// Qt its output and the input devices; its own IPC is hidden from the instance, as on KDE.
#include "KWinStandInBus.h"
#include "Pictures.h"
#include "SwaySession.h"
#include "VistelReady.h"

#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

QJsonObject window(const QString &id, const QRect &frame, const QString &caption, bool minimized = false) {
  return {{"id", id},
          {"x", frame.x()},
          {"y", frame.y()},
          {"width", frame.width()},
          {"height", frame.height()},
          {"caption", caption},
          {"resourceClass", "app"},
          {"pid", 7},
          {"minimized", minimized},
          {"onCurrentDesktop", true},
          {"normalWindow", true},
          {"dialog", false},
          {"deleted", false}};
}

const QRect lower(200, 100, 250, 150);
const QRect upper(300, 120, 280, 200);
// Bottom first: two overlapping windows, and over them a minimized one as large as the output.
const QJsonArray cannedWindows{
    window("{0000000a-0000-4000-8000-000000000000}", lower, "lower"),
    window("{0000000b-0000-4000-8000-000000000000}", upper, "upper"),
    window("{0000000c-0000-4000-8000-000000000000}", QRect(0, 0, 640, 400), "minimized", true),
};
// Inside both windows: the upper one is picked.
const QPoint insideBoth(350, 150);

class KWinWindows : public ::testing::Test {
protected:
  void SetUp() override {
    SwaySession::Options options;
    options.outputs = {{640, 400, 0, 0, 1, {}}};
    session_ = std::make_unique<SwaySession>(options);
    desktop_ = noise(640, 400, 23).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_NO_FATAL_FAILURE(
        startKWinStandInBus(*session_, desktop_, {"kwin_screenshot2.py", "kwin_scripting.py"}, bus_));
    const QJsonObject screenshot{{"picture", QString::fromStdString(session_->file("desktop.raw"))},
                                 {"width", 640},
                                 {"height", 400},
                                 {"log", QString::fromStdString(session_->file("screenshot-calls.log"))},
                                 {"outputs", QJsonObject{{"HEADLESS-1", QJsonArray{0, 0, 640, 400}}}},
                                 {"mode", "serve"}};
    startStandIn("kwin_screenshot2.py", screenshot, "org.kde.KWin.ScreenShot2");

    session_->startPointer(640, 400);
    session_->start({"wtype", "-s", "3600000"});
    pointer({move(QPoint(100, 100))});
  }

  void startStandIn(const std::string &script, const QJsonObject &parameters, const std::string &name) {
    const ChildProcess &standIn = session_->start(
        {"env", "DBUS_SESSION_BUS_ADDRESS=" + bus_, "/usr/bin/python3", "-m", "dbusmock", "--template",
         session_->file(script), "-p", QJsonDocument(parameters).toJson(QJsonDocument::Compact).toStdString()});
    ASSERT_TRUE(waitUntil([&] {
      return run({"env", "DBUS_SESSION_BUS_ADDRESS=" + bus_, "gdbus", "call", "--session", "--dest",
                  "org.freedesktop.DBus", "--object-path", "/org/freedesktop/DBus", "--method",
                  "org.freedesktop.DBus.NameHasOwner", name})
                 .out.find("true") != std::string::npos;
    })) << standIn.stderrText();
  }

  // KWin's script loader in one of its modes, then the instance, on KWin's bus without sway's IPC.
  void startKWinAndVistel(const std::string &mode, const QJsonArray &impostorWindows = {}) {
    const QJsonObject scripting{{"log", QString::fromStdString(session_->file("scripting-calls.log"))},
                                {"windows", cannedWindows},
                                {"impostor_windows", impostorWindows},
                                {"mode", QString::fromStdString(mode)}};
    startStandIn("kwin_scripting.py", scripting, "org.kde.KWin");
    vistel_ = &session_->start({"env", "-u", "SWAYSOCK", "DBUS_SESSION_BUS_ADDRESS=" + bus_,
                                "VISTEL_WAYLAND_CAPTURE=kwin", SwaySession::binary("vistel")});
  }

  CommandResult run(const std::vector<std::string> &argv) const { return session_->run(argv, seconds(30)); }
  CommandResult vistel(const std::string &command) const {
    return run({"env", "-u", "SWAYSOCK", "DBUS_SESSION_BUS_ADDRESS=" + bus_, SwaySession::binary("vistel"), command});
  }

  void pointer(const std::vector<std::string> &commands) const { session_->pointer(commands); }
  static std::string move(const QPoint &to) { return SwaySession::move(to); }

  // The overlay is up and follows the pointer: what it shows around `at` (a window's
  // highlight, or the guide lines of an area selection) changes when the pointer leaves
  // for a corner no window covers, and shows again when it comes back.
  bool overlayFollowsAt(const QPoint &at) const {
    const QRect around(at - QPoint(20, 20), QSize(41, 41));
    pointer({move(at)});
    const QImage with = session_->grim(around);
    pointer({move(QPoint(20, 380))});
    const QImage without = session_->grim(around);
    if (with.isNull() || differences(with, without) == 0) {
      return false;
    }
    // The selection follows the pointer on its own ticks: a click counts where it last saw
    // it. (While the overlay still fades in, `with` never shows again: the caller asks anew.)
    pointer({move(at)});
    return waitUntil(
        [&] {
          const QImage now = session_->grim(around);
          return !now.isNull() && differences(now, with) == 0;
        },
        seconds(2));
  }

  // `vistel <command>` through the running instance (which answers 3 until it listens),
  // then the pointer at `at` once the overlay follows it there.
  void triggerWithPointerAt(const std::string &command, const QPoint &at) const {
    const CommandResult said = onceListening(*vistel_, [&] { return vistel(command); });
    ASSERT_EQ(said.exitCode, 0) << said.err << vistel_->stderrText();
    // The instance answers before the selection starts: first the overlay, then the pointer.
    ASSERT_TRUE(waitUntil([&] {
      const std::vector<SwaySession::View> views = session_->views(QStringLiteral("vistel"));
      return !views.empty() &&
             std::all_of(views.begin(), views.end(), [](const auto &view) { return view.fullscreen; });
    })) << vistel_->stderrText();
    ASSERT_TRUE(waitUntil([&] { return overlayFollowsAt(at); }, seconds(30))) << vistel_->stderrText();
  }

  // The one file saved, once it is whole.
  QImage savedPicture(const QSize &size) const {
    QImage picture;
    waitUntil([&] {
      std::vector<std::string> files;
      std::error_code error;
      for (const auto &entry : fs::directory_iterator(session_->home() + "/Pictures/Vistel", error)) {
        files.push_back(entry.path().string());
      }
      picture = files.size() == 1 ? loaded(files.front()) : QImage();
      return picture.size() == size;
    });
    return picture;
  }

  // The calls the script loader received, one JSON object each.
  std::vector<QJsonObject> calls() const { return standInCalls(*session_, "scripting-calls.log"); }
  std::vector<QJsonObject> callsOf(const QString &method) const {
    std::vector<QJsonObject> found;
    for (const QJsonObject &call : calls()) {
      if (call["method"].toString() == method) {
        found.push_back(call);
      }
    }
    return found;
  }

  std::unique_ptr<SwaySession> session_;
  std::string bus_;
  QImage desktop_;
  ChildProcess *vistel_ = nullptr;
};

// Where each Plasma shows a loaded script's object (KWin's script loader in that form),
// and the way to the window pick: the window shortcut, or Space before a drag.
struct Plasma {
  const char *mode;
  const char *scriptObject;
  bool spaceBeforeADrag;
};

void PrintTo(const Plasma &plasma, std::ostream *out) {
  *out << plasma.mode << (plasma.spaceBeforeADrag ? ", Space before a drag" : ", the window shortcut");
}

class KWinWindowsOnPlasma : public KWinWindows, public ::testing::WithParamInterface<Plasma> {};

TEST_P(KWinWindowsOnPlasma, TheWindowPickTakesTheTopWindowKWinsScriptTells) {
  startKWinAndVistel(GetParam().mode);
  if (GetParam().spaceBeforeADrag) {
    triggerWithPointerAt("area", insideBoth);
    const QRect around(insideBoth - QPoint(20, 20), QSize(41, 41));
    const QImage areaMode = session_->grim(around);
    const CommandResult typed = run({"wtype", "-k", "space"});
    ASSERT_TRUE(typed.ok()) << typed.err;
    // The guide lines give way to the highlight of the window under the pointer.
    ASSERT_TRUE(waitUntil([&] {
      const QImage now = session_->grim(around);
      return !now.isNull() && differences(now, areaMode) > 0;
    })) << vistel_->stderrText();
  } else {
    triggerWithPointerAt("window", insideBoth);
  }
  pointer({"press left", "release left"});
  const QImage picture = savedPicture(upper.size());
  ASSERT_EQ(picture.size(), upper.size()) << vistel_->stderrText();
  EXPECT_EQ(differences(picture, desktop_.copy(upper)), 0) << "cut from KWin's frozen picture";

  // The window shortcut asks once before the selection, and the selection once.
  const std::vector<QJsonObject> loads = callsOf("loadScript");
  ASSERT_EQ(loads.size(), GetParam().spaceBeforeADrag ? 1U : 2U);
  ASSERT_TRUE(waitUntil([&] { return callsOf("unloadScript").size() == loads.size(); })) << vistel_->stderrText();
  const QJsonObject &load = loads.front();
  const QString file = load["arguments"][0].toString();
  const QString plugin = load["arguments"][1].toString();
  EXPECT_TRUE(file.startsWith(QString::fromStdString(session_->runtimeDir()) + "/vistel/")) << file.toStdString();
  EXPECT_TRUE(file.endsWith(".js")) << file.toStdString();
  EXPECT_TRUE(plugin.startsWith("vistel-windows-")) << plugin.toStdString();
  EXPECT_EQ(load["file"]["regular"].toBool(), true);
  EXPECT_EQ(load["file"]["mode"].toString(), "0o600") << "the script is the user's alone";
  const QJsonArray callback = load["callback"].toArray();
  ASSERT_EQ(callback.size(), 5) << "the script names where it hands its answer";
  EXPECT_TRUE(callback[0].toString().startsWith(":")) << "the instance's own connection";
  EXPECT_EQ(callback[1].toString(), "/org/vistel/KWinScriptAnswer");
  EXPECT_EQ(callback[3].toString(), "Windows");
  EXPECT_FALSE(fs::exists(file.toStdString())) << "the script's file goes with the request";

  const std::vector<QJsonObject> runs = callsOf("run");
  ASSERT_EQ(runs.size(), loads.size());
  EXPECT_EQ(runs.front()["path"].toString(), GetParam().scriptObject);
  for (const QJsonObject &answered : callsOf("answered")) {
    EXPECT_EQ(answered["reply"].toString(), "ok");
  }
  const std::vector<QJsonObject> unloads = callsOf("unloadScript");
  ASSERT_EQ(unloads.size(), loads.size());
  EXPECT_EQ(unloads.front()["arguments"][0].toString(), plugin);
}

INSTANTIATE_TEST_SUITE_P(Plasma, KWinWindowsOnPlasma,
                         ::testing::Values(Plasma{"plasma6", "/Scripting/Script0", false},
                                           Plasma{"plasma5", "/0", true}),
                         [](const ::testing::TestParamInfo<Plasma> &plasma) { return std::string(plasma.param.mode); });

// Another program on the bus that learned the token answers before KWin does, with a
// window as large as the output: its list is refused, KWin's is used.
TEST_F(KWinWindows, AnAnswerFromAnotherConnectionIsIgnored) {
  startKWinAndVistel("impostor",
                     QJsonArray{window("{0000000d-0000-4000-8000-000000000000}", QRect(0, 0, 640, 400), "impostor")});
  triggerWithPointerAt("window", insideBoth);
  pointer({"press left", "release left"});
  const QImage picture = savedPicture(upper.size());
  ASSERT_EQ(picture.size(), upper.size()) << vistel_->stderrText();
  EXPECT_EQ(differences(picture, desktop_.copy(upper)), 0);
  bool impostorSeen = false;
  for (const QJsonObject &answered : callsOf("answered")) {
    const bool impostor = answered["by"].toString() == "impostor";
    impostorSeen = impostorSeen || impostor;
    EXPECT_EQ(answered["reply"].toString(), impostor ? "org.freedesktop.DBus.Error.AccessDenied" : "ok");
  }
  EXPECT_TRUE(impostorSeen);
}

// KWin refuses the script, or runs it and it never answers: the window shortcut selects
// an area instead (with a toast that says why), after a bounded wait for KWin.
class KWinWindowsUnanswered : public KWinWindows, public ::testing::WithParamInterface<const char *> {};

TEST_P(KWinWindowsUnanswered, TheWindowShortcutSelectsAnAreaInstead) {
  startKWinAndVistel(GetParam());
  triggerWithPointerAt("window", QPoint(100, 100));
  pointer({"press left", move(QPoint(150, 140)), move(QPoint(200, 180)), "release left"});
  const QImage picture = savedPicture(QSize(100, 80));
  ASSERT_EQ(picture.size(), QSize(100, 80)) << vistel_->stderrText();
  EXPECT_EQ(differences(picture, desktop_.copy(100, 100, 100, 80)), 0);
  const std::string said = vistel_->stderrText();
  EXPECT_NE(said.find(GetParam() == std::string("refuse") ? "did not load the window script"
                                                          : "window script did not answer in time"),
            std::string::npos)
      << said;
  if (GetParam() == std::string("mute")) {
    EXPECT_EQ(callsOf("run").size(), 1U) << "after a request that timed out, KWin is left alone for a while";
    EXPECT_EQ(callsOf("unloadScript").size(), 1U);
  }
}

INSTANTIATE_TEST_SUITE_P(KWin, KWinWindowsUnanswered, ::testing::Values("refuse", "mute"));

} // namespace
