// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "KWinSession.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

constexpr const char *kwinBinary = "/usr/bin/kwin_wayland";

std::string tail(const std::string &text, size_t size = 4000) {
  return text.size() <= size ? text : "…" + text.substr(text.size() - size);
}

// A system bus for the session alone: this machine has none, and KWin's libraries ask it.
std::string systemBusConfiguration(const std::string &socket) {
  return "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
         " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
         "<busconfig>\n"
         "  <type>system</type>\n"
         "  <auth>EXTERNAL</auth>\n"
         "  <listen>unix:path=" +
         socket +
         "</listen>\n"
         "  <policy context=\"default\">\n"
         "    <allow user=\"*\"/>\n"
         "    <allow own=\"*\"/>\n"
         "    <allow send_destination=\"*\"/>\n"
         "    <allow receive_type=\"*\"/>\n"
         "  </policy>\n"
         "</busconfig>\n";
}

} // namespace

bool KWinSession::installed() {
  return fs::exists(kwinBinary);
}

KWinSession::KWinSession(const Options &options)
    : TestSession({"/tmp/vistel-kwin-"}, true), width_(options.width), height_(options.height) {
  try {
    prepareFolder();
    installDesktopFiles();
    startCompositor(options);
    startInput();
  } catch (...) {
    tearDown(true);
    throw;
  }
}

KWinSession::~KWinSession() {
  tearDown(testFailed());
}

void KWinSession::tearDown(bool failed) {
  endPrograms();
  if (session_) {
    // KWin first: its session then ends its bus, and the system bus goes with KWin.
    const std::string pid = readFile(file("kwin.pid"));
    if (!pid.empty()) {
      ::kill(static_cast<pid_t>(std::stol(pid)), SIGTERM);
    }
    session_->waitForExit(seconds(10));
    if (failed) {
      std::cerr << "KWin's log (" << directory_ << "):\n" << tail(session_->stderrText()) << "\n";
    }
    session_.reset();
  }
  removeFolder(failed);
}

void KWinSession::prepareFolder() {
  fs::create_directories(dataHome() + "/applications");
  std::ofstream(file("system-bus.conf")) << systemBusConfiguration(runtimeDir() + "/system_bus_socket");
  // The installed binary carries a file capability this machine refuses: a plain copy runs.
  fs::copy_file(kwinBinary, file("kwin_wayland"));
  std::ofstream(file("session.sh"))
      << "#!/bin/sh\n"
      << "# The desktop's session: its own system bus, then KWin in this process.\n"
      << "setpriv --pdeathsig=TERM dbus-daemon --config-file=\"$1/system-bus.conf\" --nofork --nopidfile &\n"
      << "while [ ! -S \"$XDG_RUNTIME_DIR/system_bus_socket\" ]; do sleep 0.05; done\n"
      << "printf '%s' \"$DBUS_SESSION_BUS_ADDRESS\" > \"$1/bus.part\" && mv \"$1/bus.part\" \"$1/bus\"\n"
      << "printf '%s' $$ > \"$1/kwin.pid\"\n"
      << "shift\n"
      << "exec \"$@\"\n";
  fs::permissions(file("session.sh"), fs::perms::owner_all);
  handOver(directory_);
}

void KWinSession::installDesktopFiles() {
  const std::string applications = home_ + "/.local/share/applications/";
  // Vistel's own, installed by the build's own step as into a user's prefix: Exec= names
  // the program by its full path.
  const CommandResult installed = runCommand(
      {"cmake", "-DVISTEL_DESKTOP_SOURCE=" + std::string(VISTEL_SOURCE_DIR) + "/resources/app.vistel.Vistel.desktop",
       "-DVISTEL_BINDIR=" + fs::canonical(VISTEL_BIN_DIR).string(), "-DVISTEL_DATADIR=" + home_ + "/.local/share", "-P",
       std::string(VISTEL_SOURCE_DIR) + "/cmake/InstallDesktopEntry.cmake"},
      {"PATH=/usr/bin:/bin"});
  if (!installed.ok()) {
    throw std::runtime_error("cannot install Vistel's desktop file: " + installed.err);
  }
  // The test's input device, which KWin offers fake input only when its desktop file asks.
  std::ofstream(applications + "vistel-test-fake-input.desktop")
      << "[Desktop Entry]\nType=Application\nName=Vistel test input\nNoDisplay=true\n"
      << "Exec=" << fs::canonical(std::string(VISTEL_BIN_DIR) + "/fake_input").string() << "\n"
      << "X-KDE-Wayland-Interfaces=org_kde_kwin_fake_input\n";
  handOver(dataHome() + "/applications");
}

void KWinSession::startCompositor(const Options &options) {
  environment_ = baseEnvironment();
  environment_.insert(environment_.end(), {"XDG_SESSION_TYPE=wayland", "XDG_CURRENT_DESKTOP=KDE",
                                           "KDE_SESSION_VERSION=5", "LIBGL_ALWAYS_SOFTWARE=1",
                                           "DBUS_SYSTEM_BUS_ADDRESS=unix:path=" + runtimeDir() + "/system_bus_socket"});
  ChildProcess::Options process;
  process.argv =
      asUser({"dbus-run-session", "--", file("session.sh"), directory_, file("kwin_wayland"), "--virtual", "--width",
              std::to_string(options.width), "--height", std::to_string(options.height), "--no-lockscreen"});
  // OpenGL compositing (on the software renderer): with QPainter KWin offers no ScreenShot2.
  process.environment = environment({"KWIN_COMPOSE=O2"});
  process.stdoutPath = logPath("kwin", ".out");
  process.stderrPath = logPath("kwin", ".err");
  process.workingDirectory = home_;
  session_ = std::make_unique<ChildProcess>(process);

  const bool up = waitUntil(
      [&] { return (fs::exists(file("bus")) && fs::exists(runtimeDir() + "/wayland-0")) || !session_->running(); },
      seconds(30));
  if (!up || !session_->running()) {
    throw std::runtime_error("KWin did not start: " + tail(session_->stderrText()));
  }
  bus_ = readFile(file("bus"));
  environment_.push_back("WAYLAND_DISPLAY=wayland-0");
  environment_.push_back("DBUS_SESSION_BUS_ADDRESS=" + bus_);
  // Its effects, ScreenShot2 among them, come on the bus some seconds after the display.
  if (!waitUntil([&] { return owned("org.kde.KWin.ScreenShot2") || !session_->running(); }, seconds(60)) ||
      !session_->running()) {
    throw std::runtime_error("KWin offers no ScreenShot2: " + tail(session_->stderrText()));
  }
}

void KWinSession::startInput() {
  const std::string commands = file("input");
  if (mkfifo(commands.c_str(), 0600) != 0) {
    throw std::runtime_error("cannot make the input pipe");
  }
  handOver(commands);
  input_ = &start({std::string(VISTEL_BIN_DIR) + "/fake_input", commands});
  if (!input_->waitForOutput("ready")) {
    throw std::runtime_error("KWin gave no fake input: " + input_->stderrText());
  }
}

CommandResult KWinSession::call(const std::vector<std::string> &arguments) const {
  std::vector<std::string> argv{"gdbus", "call", "--session"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return run(argv);
}

bool KWinSession::owned(const std::string &name) const {
  return call({"--dest", "org.freedesktop.DBus", "--object-path", "/org/freedesktop/DBus", "--method",
               "org.freedesktop.DBus.NameHasOwner", name})
             .out.find("true") != std::string::npos;
}

void KWinSession::input(const std::string &commands) {
  ASSERT_NE(input_, nullptr);
  const std::string mark = "handled " + std::to_string(++marks_);
  {
    std::ofstream fifo(file("input"));
    fifo << commands << "mark " << mark << "\n";
  }
  ASSERT_TRUE(input_->waitForOutput(mark + "\n")) << input_->stderrText();
}

void KWinSession::tap(const std::vector<uint32_t> &keys) {
  std::string line = "tap";
  for (const uint32_t key : keys) {
    line += " " + std::to_string(key);
  }
  input(line + "\n");
}

void KWinSession::drag(const QPoint &from, const QPoint &to) {
  std::ostringstream commands;
  commands << "move " << from.x() << " " << from.y() << "\npress\n";
  // A few steps on the way, as a hand moves.
  constexpr int steps = 4;
  for (int step = 1; step <= steps; ++step) {
    const QPoint at = from + (to - from) * step / steps;
    commands << "move " << at.x() << " " << at.y() << "\n";
  }
  commands << "release\n";
  input(commands.str());
}

void KWinSession::click(const QPoint &at) {
  moveTo(at);
  input("press\nrelease\n");
}

void KWinSession::moveTo(const QPoint &at) {
  // Onto the point from next to it, as a hand comes in.
  std::ostringstream commands;
  commands << "move " << at.x() - 1 << " " << at.y() - 1 << "\nmove " << at.x() << " " << at.y() << "\n";
  input(commands.str());
}

std::vector<std::string> KWinSession::script(const std::string &body) {
  // Each line the script prints goes to KWin's log after a mark of its own, and a last
  // one says it is done.
  const std::string mark = "vistel-e2e-script-" + std::to_string(++scripts_);
  const std::string path = file(mark + ".js");
  std::ofstream(path) << "function say(text) { print('" << mark << " ' + text); }\n"
                      << body << "\nprint('" << mark << " end');\n";
  handOver(path);
  const CommandResult loaded = call({"--dest", "org.kde.KWin", "--object-path", "/Scripting", "--method",
                                     "org.kde.kwin.Scripting.loadScript", path, mark});
  const size_t digits = loaded.out.find_first_of("0123456789");
  if (!loaded.ok() || digits == std::string::npos) {
    ADD_FAILURE() << "KWin did not load a script: " << loaded.err;
    return {};
  }
  call({"--dest", "org.kde.KWin", "--object-path", "/" + std::to_string(std::stoi(loaded.out.substr(digits))),
        "--method", "org.kde.kwin.Script.run"});
  waitUntil([&] { return session_->stderrText().find(mark + " end") != std::string::npos; }, seconds(10));
  std::vector<std::string> said;
  std::istringstream log(session_->stderrText());
  for (std::string line; std::getline(log, line);) {
    const size_t at = line.find(mark + " ");
    if (at != std::string::npos && line.compare(at + mark.size() + 1, std::string::npos, "end") != 0) {
      said.push_back(line.substr(at + mark.size() + 1));
    }
  }
  call({"--dest", "org.kde.KWin", "--object-path", "/Scripting", "--method", "org.kde.kwin.Scripting.unloadScript",
        mark});
  return said;
}

std::vector<KWinSession::Window> KWinSession::windows() {
  std::vector<Window> found;
  for (const std::string &line : script("workspace.clientList().forEach(function (w) {\n"
                                        "  var g = w.frameGeometry;\n"
                                        "  say(JSON.stringify({c: String(w.resourceClass), f: w.fullScreen,"
                                        " a: workspace.activeClient === w, n: !!w.normalWindow,"
                                        " x: g.x, y: g.y, w: g.width, h: g.height}));\n"
                                        "});")) {
    const QJsonObject w = QJsonDocument::fromJson(QByteArray::fromStdString(line)).object();
    found.push_back({w.value("c").toString(),
                     QRect(w.value("x").toInt(), w.value("y").toInt(), w.value("w").toInt(), w.value("h").toInt()),
                     w.value("f").toBool(), w.value("a").toBool(), w.value("n").toBool()});
  }
  return found;
}

void KWinSession::place(const QString &resourceClass, const QPoint &at) {
  // JSON text is a JavaScript literal.
  const std::string name = QJsonDocument(QJsonArray{resourceClass}).toJson(QJsonDocument::Compact).toStdString();
  script("workspace.clientList().forEach(function (w) {\n"
         "  if (String(w.resourceClass) === " +
         name +
         "[0]) {\n"
         "    var g = w.frameGeometry;\n"
         "    w.frameGeometry = {x: " +
         std::to_string(at.x()) + ", y: " + std::to_string(at.y()) +
         ", width: g.width, height: g.height};\n"
         "  }\n"
         "});");
}

void KWinSession::setKeyboardLayouts(const std::string &layouts, unsigned index) {
  const std::string settings = home_ + "/.config/kxkbrc";
  std::ofstream(settings) << "[Layout]\nLayoutList=" << layouts << "\nUse=true\n";
  handOver(settings);
  // What Plasma's keyboard settings send once they wrote the file.
  run({"dbus-send", "--session", "--type=signal", "/Layouts", "org.kde.keyboard.reloadConfig"});
  if (layouts.find(',') == std::string::npos) {
    return;
  }
  ASSERT_TRUE(waitUntil([&] { return owned("org.kde.keyboard"); })) << "KWin took no second layout";
  const CommandResult switched = call({"--dest", "org.kde.keyboard", "--object-path", "/Layouts", "--method",
                                       "org.kde.KeyboardLayouts.setLayout", std::to_string(index)});
  ASSERT_TRUE(switched.ok()) << switched.err;
}
