// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Shortcuts on a compositor that binds keys from its own configuration (headless sway):
// the lines `vistel shortcuts --print sway` writes for the stored shortcuts, put into
// sway's configuration, make a key press capture through the running instance.
#include "SwaySession.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <linux/input-event-codes.h>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

std::vector<std::string> linesOf(const std::string &text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  return lines;
}

// Whether the session's running instance answers on its socket; asked as the session's
// user, the only one it answers.
bool instanceAnswers(const SwaySession &session) {
  const char *probe = "import os, socket\n"
                      "s = socket.socket(socket.AF_UNIX)\n"
                      "s.settimeout(2)\n"
                      "s.connect(os.environ['XDG_RUNTIME_DIR'] + '/vistel/instance.sock')\n"
                      "s.sendall(b'{\"verb\":\"ready?\"}\\n')\n"
                      "raise SystemExit(0 if s.recv(256) else 1)\n";
  return session.run({"/usr/bin/python3", "-c", probe}, seconds(10)).ok();
}

std::vector<std::string> savedIn(const std::string &folder) {
  std::vector<std::string> files;
  std::error_code error;
  for (const auto &entry : fs::directory_iterator(folder, error)) {
    files.push_back(entry.path().string());
  }
  return files;
}

// The one picture saved in the session's picture folder, once it is whole and of `size`.
bool savedScreen(const SwaySession &session, const QSize &size) {
  return waitUntil(
      [&] {
        const std::vector<std::string> files = savedIn(session.home() + "/Pictures/Vistel");
        return files.size() == 1 && QImage(QString::fromStdString(files.front())).size() == size;
      },
      seconds(60));
}

TEST(WaylandShortcuts, TheSwayLinesOfTheStoredShortcutsCaptureOnAKeyPress) {
  SwaySession session({});
  // Capture Area keeps its default, Capture Screen has a key with an odd name, and the
  // other actions were cleared.
  const QJsonObject table{
      {QStringLiteral("area"), QJsonObject{{QStringLiteral("keyCode"), 21},
                                           {QStringLiteral("modifiers"), 0x1200},
                                           {QStringLiteral("label"), "4"}}},
      {QStringLiteral("fullscreen"), QJsonObject{{QStringLiteral("keyCode"), 33},
                                                 {QStringLiteral("modifiers"), 0x1800},
                                                 {QStringLiteral("label"), "["}}},
  };
  const QJsonObject preferences{
      {QStringLiteral("hotkeys"), QString::fromUtf8(QJsonDocument(table).toJson(QJsonDocument::Compact))}};
  const CommandResult written = session.run(
      {"sh", "-c",
       "mkdir -p \"$XDG_CONFIG_HOME/vistel\" && printf '%s' \"$1\" > \"$XDG_CONFIG_HOME/vistel/preferences.json\"",
       "sh", QJsonDocument(preferences).toJson(QJsonDocument::Compact).toStdString()});
  ASSERT_TRUE(written.ok()) << written.err;

  const std::string program = fs::canonical(SwaySession::binary("vistel")).string();
  const CommandResult printed = session.run({program, "shortcuts", "--print", "sway"});
  ASSERT_EQ(printed.exitCode, 0) << printed.err;
  const std::vector<std::string> lines = linesOf(printed.out);
  const std::vector<std::string> expected{"bindcode Ctrl+Shift+13 exec " + program + " area",
                                          "bindsym Ctrl+Mod1+bracketleft exec " + program + " screen"};
  ASSERT_EQ(lines, expected);

  ChildProcess &vistel = session.start({program});
  ASSERT_TRUE(waitUntil([&] { return instanceAnswers(session) || !vistel.running(); }, seconds(60)))
      << vistel.stderrText();
  ASSERT_TRUE(vistel.running()) << vistel.stderrText();

  // The line as sway's configuration would have it, added at run time.
  ASSERT_TRUE(session.swaymsg({lines.at(1)}));
  const CommandResult typed =
      session.run({"wtype", "-M", "ctrl", "-M", "alt", "-k", "bracketleft", "-m", "alt", "-m", "ctrl"});
  ASSERT_TRUE(typed.ok()) << typed.err;

  EXPECT_TRUE(savedScreen(session, QSize(1280, 800))) << vistel.stderrText();
}

// The lines of the default shortcuts, in sway's configuration, fire on the keys a German
// and a French keyboard send for them (on a French one the digits are typed with Shift),
// also when the layout changes while sway runs.
TEST(WaylandShortcuts, TheSwayLinesOfTheDefaultShortcutsFireOnGermanAndFrenchKeyboards) {
  SwaySession::Options options;
  options.config = {"input type:keyboard xkb_layout de"};
  SwaySession session(options);
  const std::string program = fs::canonical(SwaySession::binary("vistel")).string();
  const CommandResult printed = session.run({program, "shortcuts", "--print", "sway"});
  ASSERT_EQ(printed.exitCode, 0) << printed.err;
  const std::vector<std::string> lines = linesOf(printed.out);
  ASSERT_EQ(lines.size(), 6U) << printed.out;
  for (const std::string &line : lines) {
    ASSERT_TRUE(session.swaymsg({line})) << line;
  }
  ChildProcess &vistel = session.start({program});
  ASSERT_TRUE(waitUntil([&] { return instanceAnswers(session) || !vistel.running(); }, seconds(60)))
      << vistel.stderrText();
  ASSERT_NO_FATAL_FAILURE(session.startKeyboard("de"));

  const auto overlayShown = [&](bool shown) {
    return waitUntil([&] {
      const std::vector<SwaySession::View> views = session.views(QStringLiteral("vistel"));
      return std::any_of(views.begin(), views.end(), [](const SwaySession::View &view) { return view.fullscreen; }) ==
             shown;
    });
  };
  const std::string ctrlShift = std::to_string(KEY_LEFTCTRL) + " " + std::to_string(KEY_LEFTSHIFT) + " ";
  size_t screens = 0;
  for (const char *layout : {"de", "fr"}) {
    SCOPED_TRACE(layout);
    ASSERT_TRUE(session.swaymsg({"input", "type:keyboard", "xkb_layout", layout}));
    ASSERT_NO_FATAL_FAILURE(session.keyboard({std::string("layout ") + layout}));
    // Capture Screen, Ctrl+Shift+3.
    ASSERT_NO_FATAL_FAILURE(session.keyboard({"tap " + ctrlShift + std::to_string(KEY_3)}));
    ++screens;
    EXPECT_TRUE(waitUntil([&] { return savedIn(session.home() + "/Pictures/Vistel").size() == screens; }, seconds(60)))
        << vistel.stderrText();
    // Capture Area, Ctrl+Shift+4: the selection comes up; Escape closes it.
    ASSERT_NO_FATAL_FAILURE(session.keyboard({"tap " + ctrlShift + std::to_string(KEY_4)}));
    EXPECT_TRUE(overlayShown(true)) << vistel.stderrText();
    ASSERT_NO_FATAL_FAILURE(session.keyboard({"tap " + std::to_string(KEY_ESC)}));
    EXPECT_TRUE(overlayShown(false)) << vistel.stderrText();
  }
}

// A desktop's D-Bus service, stood in for by python3-dbusmock on a bus of the session's
// own, with the instance started on that bus.
class DesktopServiceStandIn : public ::testing::Test {
protected:
  void SetUp() override {
    session_ = std::make_unique<SwaySession>(SwaySession::Options{});
    bus_ = "unix:path=" + session_->runtimeDir() + "/service-bus";
    session_->start({"dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=" + bus_});
    ASSERT_TRUE(waitUntil([&] { return fs::exists(session_->runtimeDir() + "/service-bus"); }));
  }

  // Starts the stand-in `script` (in tests/e2e/standins) owning `name`.
  bool startStandIn(const std::string &script, const std::string &name, const std::string &parameters) {
    fs::copy_file(fs::path(VISTEL_SOURCE_DIR) / "tests/e2e/standins" / script, session_->file(script));
    fs::permissions(session_->file(script), fs::perms::others_read, fs::perm_options::add);
    ChildProcess &standIn = session_->start({"env", "DBUS_SESSION_BUS_ADDRESS=" + bus_, "/usr/bin/python3", "-m",
                                             "dbusmock", "--template", session_->file(script), "-p", parameters});
    return waitUntil([&] { return owned(name) || !standIn.running(); }) && standIn.running();
  }
  bool owned(const std::string &name) const {
    return call({"--dest", "org.freedesktop.DBus", "--object-path", "/org/freedesktop/DBus", "--method",
                 "org.freedesktop.DBus.NameHasOwner", name})
               .out.find("true") != std::string::npos;
  }
  CommandResult call(const std::vector<std::string> &arguments) const {
    std::vector<std::string> argv{"env", "DBUS_SESSION_BUS_ADDRESS=" + bus_, "gdbus", "call", "--session"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return session_->run(argv);
  }
  ChildProcess &startVistel(const std::vector<std::string> &environment = {}) {
    std::vector<std::string> argv{"env", "DBUS_SESSION_BUS_ADDRESS=" + bus_};
    argv.insert(argv.end(), environment.begin(), environment.end());
    argv.push_back(SwaySession::binary("vistel"));
    vistel_ = &session_->start(argv);
    return *vistel_;
  }
  CommandResult press(const std::string &service, const std::string &object, const std::string &action) const {
    return call({"--dest", service, "--object-path", object, "--method", "app.vistel.StandIn.Press", action});
  }
  // The stand-in's log: one JSON object a line.
  std::vector<QJsonObject> logged() const {
    std::vector<QJsonObject> entries;
    std::ifstream log(session_->file("calls.log"));
    for (std::string line; std::getline(log, line);) {
      entries.push_back(QJsonDocument::fromJson(QByteArray::fromStdString(line)).object());
    }
    return entries;
  }
  std::vector<QJsonObject> calls(const QString &method) const {
    std::vector<QJsonObject> found;
    for (const QJsonObject &entry : logged()) {
      if (entry.value(QStringLiteral("method")).toString() == method) {
        found.push_back(entry);
      }
    }
    return found;
  }
  std::string logParameter() const { return "\"log\": \"" + session_->file("calls.log") + "\""; }

  std::unique_ptr<SwaySession> session_;
  std::string bus_;
  ChildProcess *vistel_ = nullptr;
};

// The six stored shortcuts go to the portal in one session, each with its title and its
// combination as the preferred trigger; the portal's Activated signal runs the action.
TEST_F(DesktopServiceStandIn, ThePortalBindsTheStoredShortcutsAndItsSignalCaptures) {
  ASSERT_TRUE(startStandIn("portal_global_shortcuts.py", "org.freedesktop.portal.Desktop",
                           "{" + logParameter() + ", \"refuse\": [\"CTRL+SHIFT+8\"]}"));
  ChildProcess &vistel = startVistel();
  ASSERT_TRUE(
      waitUntil([&] { return !calls(QStringLiteral("BindShortcuts")).empty() || !vistel.running(); }, seconds(60)))
      << vistel.stderrText();

  const std::vector<QJsonObject> created = calls(QStringLiteral("CreateSession"));
  ASSERT_EQ(created.size(), 1U);
  const QJsonObject options = created.front().value(QStringLiteral("options")).toObject();
  const QString sessionToken = options.value(QStringLiteral("session_handle_token")).toString();
  // The same at every start: what a desktop keeps under it is found again.
  EXPECT_EQ(sessionToken, QStringLiteral("vistel1"));
  EXPECT_FALSE(options.value(QStringLiteral("handle_token")).toString().isEmpty());

  const QJsonObject bound = calls(QStringLiteral("BindShortcuts")).front();
  EXPECT_EQ(bound.value(QStringLiteral("session")).toString(),
            QStringLiteral("/org/freedesktop/portal/desktop/session/standin/") + sessionToken);
  EXPECT_EQ(bound.value(QStringLiteral("parent_window")).toString(), QString());
  EXPECT_FALSE(
      bound.value(QStringLiteral("options")).toObject().value(QStringLiteral("handle_token")).toString().isEmpty());
  const struct {
    const char *id, *description, *trigger;
  } expected[] = {
      {"area", "Capture Area", "CTRL+SHIFT+4"},       {"window", "Capture Window", "CTRL+SHIFT+5"},
      {"screen", "Capture Screen", "CTRL+SHIFT+3"},   {"ocr", "Recognize Text / QR", "CTRL+SHIFT+6"},
      {"repeat", "Repeat Last Area", "CTRL+SHIFT+7"}, {"delayed", "Delayed Screenshot (3s)", "CTRL+SHIFT+8"},
  };
  const QJsonArray shortcuts = bound.value(QStringLiteral("shortcuts")).toArray();
  ASSERT_EQ(shortcuts.size(), 6);
  for (qsizetype i = 0; i < shortcuts.size(); ++i) {
    const QJsonObject shortcut = shortcuts.at(i).toObject();
    EXPECT_EQ(shortcut.value(QStringLiteral("id")).toString(), QString::fromLatin1(expected[i].id));
    EXPECT_EQ(shortcut.value(QStringLiteral("description")).toString(), QString::fromLatin1(expected[i].description));
    EXPECT_EQ(shortcut.value(QStringLiteral("preferred_trigger")).toString(), QString::fromLatin1(expected[i].trigger));
  }

  // The desktop's press of the screen shortcut captures the screen.
  const CommandResult pressed =
      call({"--dest", "org.freedesktop.portal.Desktop", "--object-path", "/org/freedesktop/portal/desktop", "--method",
            "app.vistel.StandIn.Press", "screen"});
  ASSERT_TRUE(pressed.ok()) << pressed.err;
  EXPECT_TRUE(savedScreen(*session_, QSize(1280, 800))) << vistel.stderrText();
}

// GNOME's portal binds only for a program it can name: Vistel gives its id before its first
// call to the portal, and GNOME binds; its press captures.
TEST_F(DesktopServiceStandIn, VistelGivesItsIdBeforeThePortalBinds) {
  ASSERT_TRUE(startStandIn("portal_global_shortcuts.py", "org.freedesktop.portal.Desktop",
                           "{" + logParameter() + ", \"needs_app_id\": true}"));
  ChildProcess &vistel = startVistel({"XDG_CURRENT_DESKTOP=GNOME"});
  ASSERT_TRUE(
      waitUntil([&] { return !calls(QStringLiteral("BindShortcuts")).empty() || !vistel.running(); }, seconds(60)))
      << vistel.stderrText();
  const std::vector<QJsonObject> entries = logged();
  ASSERT_FALSE(entries.empty());
  EXPECT_EQ(entries.front().value(QStringLiteral("method")).toString(), QStringLiteral("Register"));
  EXPECT_EQ(entries.front().value(QStringLiteral("app_id")).toString(), QStringLiteral("app.vistel.Vistel"));
  ASSERT_TRUE(press("org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop", "screen").ok());
  EXPECT_TRUE(savedScreen(*session_, QSize(1280, 800))) << vistel.stderrText();
  EXPECT_EQ(vistel.stderrText().find("bound no global shortcut"), std::string::npos) << vistel.stderrText();
}

// Plasma's portal hands the preferred triggers to kglobalaccel, and KWin matches a shortcut
// by the key the layout types: on KDE each trigger is the combination as the layout of
// Plasma's keyboard settings types it; other desktops read the stored combination as it is.
struct PortalDesktop {
  const char *desktop; // XDG_CURRENT_DESKTOP
  const char *layout;  // Plasma's keyboard settings, none when empty
  std::array<const char *, 6> triggers;
};

void PrintTo(const PortalDesktop &desktop, std::ostream *out) {
  *out << desktop.desktop << " " << desktop.layout;
}

class PortalTriggers : public DesktopServiceStandIn, public ::testing::WithParamInterface<PortalDesktop> {};

TEST_P(PortalTriggers, ThePortalIsSentEachTriggerAsTheDesktopMatchesIt) {
  const PortalDesktop &desktop = GetParam();
  if (*desktop.layout != '\0') {
    const CommandResult written = session_->run(
        {"sh", "-c", "printf '[Layout]\\nLayoutList=%s\\nUse=true\\n' \"$1\" > \"$XDG_CONFIG_HOME/kxkbrc\"", "sh",
         desktop.layout});
    ASSERT_TRUE(written.ok()) << written.err;
  }
  ASSERT_TRUE(startStandIn("portal_global_shortcuts.py", "org.freedesktop.portal.Desktop", "{" + logParameter() + "}"));
  ChildProcess &vistel = startVistel({std::string("XDG_CURRENT_DESKTOP=") + desktop.desktop, "KDE_SESSION_VERSION=6"});
  ASSERT_TRUE(
      waitUntil([&] { return !calls(QStringLiteral("BindShortcuts")).empty() || !vistel.running(); }, seconds(60)))
      << vistel.stderrText();
  const QJsonArray shortcuts =
      calls(QStringLiteral("BindShortcuts")).front().value(QStringLiteral("shortcuts")).toArray();
  ASSERT_EQ(shortcuts.size(), 6);
  for (qsizetype i = 0; i < shortcuts.size(); ++i) {
    const QJsonObject shortcut = shortcuts.at(i).toObject();
    EXPECT_EQ(shortcut.value(QStringLiteral("preferred_trigger")).toString(),
              QString::fromLatin1(desktop.triggers.at(static_cast<size_t>(i))))
        << shortcut.value(QStringLiteral("id")).toString().toStdString();
  }
}

// The six default shortcuts in their order: area, window, screen, ocr, repeat, delayed.
INSTANTIATE_TEST_SUITE_P(
    Desktops, PortalTriggers,
    ::testing::Values(PortalDesktop{"GNOME",
                                    "",
                                    {"CTRL+SHIFT+4", "CTRL+SHIFT+5", "CTRL+SHIFT+3", "CTRL+SHIFT+6", "CTRL+SHIFT+7",
                                     "CTRL+SHIFT+8"}},
                      PortalDesktop{"KDE",
                                    "",
                                    {"CTRL+dollar", "CTRL+percent", "CTRL+numbersign", "CTRL+asciicircum",
                                     "CTRL+ampersand", "CTRL+asterisk"}},
                      PortalDesktop{"KDE",
                                    "de",
                                    {"CTRL+dollar", "CTRL+percent", "CTRL+section", "CTRL+ampersand", "CTRL+slash",
                                     "CTRL+parenleft"}},
                      PortalDesktop{"KDE", "fr", {"CTRL+4", "CTRL+5", "CTRL+3", "CTRL+6", "CTRL+7", "CTRL+8"}}),
    [](const ::testing::TestParamInfo<PortalDesktop> &desktop) {
      return std::string(desktop.param.desktop) + (*desktop.param.layout != '\0' ? "_" : "") + desktop.param.layout;
    });

// On Plasma 5, kglobalaccel: each action registered under the component "vistel" and set
// to its stored keys as Qt key codes, as KWin hands them over: what the layout (here US)
// types, so Ctrl+Shift+4 is Ctrl+$; keys another program holds give the row's mark, and
// the component's globalShortcutPressed runs the action.
TEST_F(DesktopServiceStandIn, KGlobalAccelRegistersEachActionWithItsKeysAndItsSignalCaptures) {
  constexpr int ctrl = 0x04000000; // Qt::ControlModifier
  ASSERT_TRUE(startStandIn("kglobalaccel.py", "org.kde.kglobalaccel",
                           "{" + logParameter() + ", \"taken\": [" + std::to_string(ctrl | '*') + "]}"));
  ChildProcess &vistel = startVistel({"KDE_SESSION_VERSION=5"});
  ASSERT_TRUE(
      waitUntil([&] { return !calls(QStringLiteral("getComponent")).empty() || !vistel.running(); }, seconds(60)))
      << vistel.stderrText();

  const struct {
    const char *name, *title;
    char key;
  } expected[] = {
      {"area", "Capture Area", '$'},       {"window", "Capture Window", '%'},
      {"screen", "Capture Screen", '#'},   {"ocr", "Recognize Text / QR", '^'},
      {"repeat", "Repeat Last Area", '&'}, {"delayed", "Delayed Screenshot (3s)", '*'},
  };
  const std::vector<QJsonObject> registered = calls(QStringLiteral("doRegister"));
  const std::vector<QJsonObject> set = calls(QStringLiteral("setShortcut"));
  ASSERT_EQ(registered.size(), 6U);
  ASSERT_EQ(set.size(), 6U);
  for (size_t i = 0; i < 6; ++i) {
    const QJsonArray id{QStringLiteral("vistel"), QString::fromLatin1(expected[i].name), QStringLiteral("Vistel"),
                        QString::fromLatin1(expected[i].title)};
    EXPECT_EQ(registered[i].value(QStringLiteral("actionId")).toArray(), id);
    EXPECT_EQ(set[i].value(QStringLiteral("actionId")).toArray(), id);
    EXPECT_EQ(set[i].value(QStringLiteral("keys")).toArray(), QJsonArray{ctrl | expected[i].key});
    EXPECT_EQ(set[i].value(QStringLiteral("flags")).toInt(), 6); // SetPresent | NoAutoloading
  }
  EXPECT_EQ(calls(QStringLiteral("getComponent")).front().value(QStringLiteral("componentUnique")).toString(),
            QStringLiteral("vistel"));

  const CommandResult pressed = press("org.kde.kglobalaccel", "/kglobalaccel", "screen");
  ASSERT_TRUE(pressed.ok()) << pressed.err;
  EXPECT_TRUE(savedScreen(*session_, QSize(1280, 800))) << vistel.stderrText();
}

// The tray on Wayland is a StatusNotifierItem: with a tray host's watcher on the bus the
// instance registers its item there; without one it says once that it runs on its shortcuts.
TEST_F(DesktopServiceStandIn, TheTrayIconRegistersWithTheHostsWatcher) {
  ASSERT_TRUE(startStandIn("status_notifier_watcher.py", "org.kde.StatusNotifierWatcher", "{" + logParameter() + "}"));
  ChildProcess &vistel = startVistel();
  ASSERT_TRUE(waitUntil(
      [&] { return !calls(QStringLiteral("RegisterStatusNotifierItem")).empty() || !vistel.running(); }, seconds(60)))
      << vistel.stderrText();
  const QString item =
      calls(QStringLiteral("RegisterStatusNotifierItem")).front().value(QStringLiteral("service")).toString();
  EXPECT_FALSE(item.isEmpty());
  // The item answers on the bus as the host would ask it.
  const CommandResult asked = call({"--dest", item.toStdString(), "--object-path", "/StatusNotifierItem", "--method",
                                    "org.freedesktop.DBus.Properties.Get", "org.kde.StatusNotifierItem", "Status"});
  EXPECT_TRUE(asked.ok()) << asked.err;
  EXPECT_EQ(vistel.stderrText().find("No system tray is available"), std::string::npos);
}

TEST_F(DesktopServiceStandIn, WithoutATrayHostItSaysSoOnceAndRunsOnItsShortcuts) {
  ChildProcess &vistel = startVistel();
  ASSERT_TRUE(waitUntil([&] { return instanceAnswers(*session_) || !vistel.running(); }, seconds(60)))
      << vistel.stderrText();
  ASSERT_TRUE(vistel.running()) << vistel.stderrText();
  const std::string said = vistel.stderrText();
  const size_t first = said.find("No system tray is available");
  ASSERT_NE(first, std::string::npos) << said;
  EXPECT_EQ(said.find("No system tray is available", first + 1), std::string::npos) << said;
}

} // namespace
