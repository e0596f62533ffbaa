// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "GnomeSession.h"

#include "Pictures.h"

#include <QJsonDocument>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <linux/input-event-codes.h>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

constexpr const char *shellBinary = "/usr/bin/gnome-shell";
constexpr const char *mediaKeys = "/usr/libexec/gsd-media-keys";

std::string tail(const std::string &text, size_t size = 4000) {
  return text.size() <= size ? text : "…" + text.substr(text.size() - size);
}

// A system bus for the session alone: this machine has none, and GNOME Shell dies without
// one (it asks logind).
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

// A GVariant string, quoted for gsettings and once more for the shell that runs it.
std::string quoted(const std::string &text) {
  std::string single = "'";
  for (const char c : text) {
    single += c == '\'' ? std::string("'\\''") : std::string(1, c);
  }
  return single + "'";
}

std::string tool(const std::string &name) {
  return std::string(VISTEL_SOURCE_DIR) + "/tests/e2e/tools/" + name;
}

} // namespace

bool GnomeSession::installed() {
  return fs::exists(shellBinary) && fs::exists(mediaKeys);
}

GnomeSession::GnomeSession(const Options &options)
    : TestSession({"/tmp/vistel-gnome-"}, true), width_(options.width), height_(options.height) {
  try {
    prepareFolder(options);
    installDesktopFiles();
    startShell(options);
    startRemote();
    startServices();
  } catch (...) {
    tearDown(true);
    throw;
  }
}

GnomeSession::~GnomeSession() {
  tearDown(testFailed());
}

void GnomeSession::tearDown(bool failed) {
  endPrograms();
  if (session_) {
    // The shell first: its session then ends its bus, and the system bus goes with the shell.
    const std::string pid = readFile(file("shell.pid"));
    if (!pid.empty()) {
      ::kill(static_cast<pid_t>(std::stol(pid)), SIGTERM);
    }
    session_->waitForExit(seconds(10));
    if (failed) {
      std::cerr << "GNOME Shell's log (" << directory_ << "):\n" << tail(session_->stderrText()) << "\n";
    }
    session_.reset();
  }
  removeFolder(failed);
}

void GnomeSession::prepareFolder(const Options &options) {
  std::ofstream(file("system-bus.conf")) << systemBusConfiguration(runtimeDir() + "/system_bus_socket");
  // A desktop that stays as the test left it: no hot corner under a pointer in the corner,
  // no blanking or locking on a long run, no animations to wait out.
  std::ofstream settings(file("settings.sh"));
  settings << "gsettings set org.gnome.desktop.interface enable-hot-corners false\n"
           << "gsettings set org.gnome.desktop.interface enable-animations false\n"
           << "gsettings set org.gnome.desktop.session idle-delay 'uint32 0'\n"
           << "gsettings set org.gnome.desktop.screensaver lock-enabled false\n"
           << "gsettings set org.gnome.desktop.input-sources sources \"[('xkb', 'us')]\"\n";
  if (!options.background.isNull()) {
    options.background.save(QString::fromStdString(file("background.png")));
    const std::string uri = quoted("file://" + file("background.png"));
    settings << "gsettings set org.gnome.desktop.background picture-options 'stretched'\n"
             << "gsettings set org.gnome.desktop.background picture-uri " << uri << "\n"
             << "gsettings set org.gnome.desktop.background picture-uri-dark " << uri << "\n";
  }
  settings.close();
  // The shell says once that it locks no screen without GDM: said before, it stays quiet.
  fs::create_directories(dataHome() + "/gnome-shell");
  const std::ofstream shown(dataHome() + "/gnome-shell/lock-warning-shown");
  std::ofstream(file("session.sh"))
      << "#!/bin/sh\n"
      << "# The desktop's session: its own system bus, the settings, then the shell in this process.\n"
      << "setpriv --pdeathsig=TERM dbus-daemon --config-file=\"$1/system-bus.conf\" --nofork --nopidfile &\n"
      << "while [ ! -S \"$XDG_RUNTIME_DIR/system_bus_socket\" ]; do sleep 0.05; done\n"
      << "# What the bus starts later (the portal) reaches the display the shell opens.\n"
      << "dbus-update-activation-environment WAYLAND_DISPLAY=wayland-0\n"
      << ". \"$1/settings.sh\"\n"
      << "printf '%s' \"$DBUS_SESSION_BUS_ADDRESS\" > \"$1/bus.part\" && mv \"$1/bus.part\" \"$1/bus\"\n"
      << "printf '%s' $$ > \"$1/shell.pid\"\n"
      << "shift\n"
      << "exec \"$@\"\n";
  fs::permissions(file("session.sh"), fs::perms::owner_all);
  handOver(directory_);
}

void GnomeSession::installDesktopFiles() {
  // Vistel's own, installed by the build's own step as into a user's prefix: the shell
  // shows Vistel's notifications under its name and icon.
  fs::create_directories(dataHome() + "/applications");
  const CommandResult installed = runCommand(
      {"cmake", "-DVISTEL_DESKTOP_SOURCE=" + std::string(VISTEL_SOURCE_DIR) + "/resources/app.vistel.Vistel.desktop",
       "-DVISTEL_BINDIR=" + fs::canonical(VISTEL_BIN_DIR).string(), "-DVISTEL_DATADIR=" + dataHome(), "-P",
       std::string(VISTEL_SOURCE_DIR) + "/cmake/InstallDesktopEntry.cmake"},
      {"PATH=/usr/bin:/bin"});
  if (!installed.ok()) {
    throw std::runtime_error("cannot install Vistel's desktop file: " + installed.err);
  }
  handOver(dataHome() + "/applications");
}

void GnomeSession::startShell(const Options &options) {
  environment_ = baseEnvironment();
  environment_.insert(environment_.end(), {"XDG_SESSION_TYPE=wayland", "XDG_CURRENT_DESKTOP=GNOME",
                                           "XDG_SESSION_DESKTOP=gnome", "LIBGL_ALWAYS_SOFTWARE=1",
                                           "DBUS_SYSTEM_BUS_ADDRESS=unix:path=" + runtimeDir() + "/system_bus_socket"});
  ChildProcess::Options process;
  process.argv =
      asUser({"dbus-run-session", "--", file("session.sh"), directory_, shellBinary, "--headless", "--wayland",
              "--no-x11", "--virtual-monitor", std::to_string(options.width) + "x" + std::to_string(options.height)});
  process.environment = environment();
  process.stdoutPath = logPath("gnome-shell", ".out");
  process.stderrPath = logPath("gnome-shell", ".err");
  process.workingDirectory = home_;
  session_ = std::make_unique<ChildProcess>(process);

  const bool up = waitUntil(
      [&] { return (fs::exists(file("bus")) && fs::exists(runtimeDir() + "/wayland-0")) || !session_->running(); },
      seconds(60));
  if (!up || !session_->running()) {
    throw std::runtime_error("GNOME Shell did not start: " + tail(session_->stderrText()));
  }
  environment_.push_back("WAYLAND_DISPLAY=wayland-0");
  environment_.push_back("DBUS_SESSION_BUS_ADDRESS=" + readFile(file("bus")));
  // The shell takes its names on the bus once its interface is up.
  if (!waitUntil([&] { return owned("org.gnome.Shell.Screenshot") || !session_->running(); }, seconds(60)) ||
      !session_->running()) {
    throw std::runtime_error("GNOME Shell did not come up: " + tail(session_->stderrText()));
  }
}

void GnomeSession::startRemote() {
  const std::string commands = file("remote");
  if (mkfifo(commands.c_str(), 0600) != 0) {
    throw std::runtime_error("cannot make the remote's pipe");
  }
  handOver(commands);
  remote_ = &start({"/usr/bin/python3", tool("gnome_remote.py"), commands});
  if (!remote_->waitForOutput("ready")) {
    throw std::runtime_error("mutter gave no remote desktop session: " + remote_->stderrText());
  }
  // The shell starts in the overview; Escape leaves it.
  const auto overview = [&] {
    return call({"--dest", "org.gnome.Shell", "--object-path", "/org/gnome/Shell", "--method",
                 "org.freedesktop.DBus.Properties.Get", "org.gnome.Shell", "OverviewActive"})
               .out.find("true") != std::string::npos;
  };
  waitUntil(overview, seconds(10));
  const bool left = waitUntil(
      [&] {
        if (!overview()) {
          return true;
        }
        tap({KEY_ESC});
        return false;
      },
      seconds(20), std::chrono::milliseconds(500));
  if (!left) {
    throw std::runtime_error("GNOME Shell stays in its overview");
  }
}

void GnomeSession::startServices() {
  ChildProcess &log = start({"/usr/bin/python3", tool("gnome_bus_log.py"), file("bus-log.json")});
  if (!log.waitForOutput("ready")) {
    throw std::runtime_error("the bus log did not start: " + log.stderrText());
  }
  // GNOME's custom keybindings: gsd-media-keys has the shell grab them and runs their commands.
  ChildProcess &keys = start({mediaKeys});
  if (!waitUntil([&] { return owned("org.gnome.SettingsDaemon.MediaKeys") || !keys.running(); }, seconds(30)) ||
      !keys.running()) {
    throw std::runtime_error("gsd-media-keys did not start: " + tail(keys.stderrText()));
  }
}

CommandResult GnomeSession::call(const std::vector<std::string> &arguments) const {
  std::vector<std::string> argv{"gdbus", "call", "--session"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return run(argv);
}

bool GnomeSession::owned(const std::string &name) const {
  return call({"--dest", "org.freedesktop.DBus", "--object-path", "/org/freedesktop/DBus", "--method",
               "org.freedesktop.DBus.NameHasOwner", name})
             .out.find("true") != std::string::npos;
}

void GnomeSession::setSetting(const std::string &schema, const std::string &key, const std::string &value) const {
  const CommandResult set = run({"gsettings", "set", schema, key, value});
  ASSERT_TRUE(set.ok()) << schema << " " << key << ": " << set.err;
}

std::string GnomeSession::setting(const std::string &schema, const std::string &key) const {
  const CommandResult got = run({"gsettings", "get", schema, key});
  return got.ok() ? got.out.substr(0, got.out.find('\n')) : got.err;
}

void GnomeSession::resetSetting(const std::string &schema, const std::string &key) const {
  const CommandResult reset = run({"gsettings", "reset", schema, key});
  ASSERT_TRUE(reset.ok()) << schema << " " << key << ": " << reset.err;
}

void GnomeSession::input(const std::string &commands) {
  ASSERT_NE(remote_, nullptr);
  const std::string mark = "handled " + std::to_string(++marks_);
  {
    std::ofstream fifo(file("remote"));
    fifo << commands << "mark " << mark << "\n";
  }
  ASSERT_TRUE(remote_->waitForOutput(mark + "\n")) << remote_->stderrText();
}

void GnomeSession::tap(const std::vector<uint32_t> &keys) {
  std::string line = "tap";
  for (const uint32_t key : keys) {
    line += " " + std::to_string(key);
  }
  input(line + "\n");
}

void GnomeSession::move(const QPoint &to) {
  input("move " + std::to_string(to.x()) + " " + std::to_string(to.y()) + "\n");
}

void GnomeSession::click(const QPoint &at) {
  input("move " + std::to_string(at.x()) + " " + std::to_string(at.y()) + "\npress\nrelease\n");
}

void GnomeSession::drag(const QPoint &from, const QPoint &to) {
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

QImage GnomeSession::picture() {
  const std::string path = file("picture-" + std::to_string(++pictures_) + ".png");
  input("picture " + path + "\n");
  QImage taken = loaded(path);
  std::error_code ignored;
  fs::remove(path, ignored);
  return taken;
}

void GnomeSession::storeScreenshotAnswer(const std::string &answer) const {
  const CommandResult stored = call({"--dest", "org.freedesktop.impl.portal.PermissionStore", "--object-path",
                                     "/org/freedesktop/impl/portal/PermissionStore", "--method",
                                     "org.freedesktop.impl.portal.PermissionStore.SetPermission", "screenshot", "true",
                                     "screenshot", "", "['" + answer + "']"});
  ASSERT_TRUE(stored.ok()) << stored.err;
}

void GnomeSession::forgetScreenshotAnswer() const {
  // Nothing stored is no fault: DeletePermission then says so.
  call({"--dest", "org.freedesktop.impl.portal.PermissionStore", "--object-path",
        "/org/freedesktop/impl/portal/PermissionStore", "--method",
        "org.freedesktop.impl.portal.PermissionStore.DeletePermission", "screenshot", "screenshot", ""});
}

std::vector<QJsonObject> GnomeSession::logged(const QString &kind) const {
  std::vector<QJsonObject> found;
  std::ifstream log(file("bus-log.json"));
  size_t line = 0;
  for (std::string text; std::getline(log, text); ++line) {
    if (line < logMark_) {
      continue;
    }
    const QJsonObject entry = QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
    if (entry.value("kind").toString() == kind) {
      found.push_back(entry);
    }
  }
  return found;
}

void GnomeSession::markLog() {
  std::ifstream log(file("bus-log.json"));
  logMark_ = 0;
  for (std::string text; std::getline(log, text);) {
    ++logMark_;
  }
}

void GnomeSession::setKeyboardLayout(const std::string &layout) const {
  setSetting("org.gnome.desktop.input-sources", "sources", "[('xkb', '" + layout + "')]");
}
