// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BusDesktopSession.h"

#include "WaitUntil.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <sstream>
#include <stdexcept>

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

// A system bus for the session alone: this machine has none, and the desktops ask it
// (GNOME Shell dies without one: it asks logind).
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

// No desktop runs yet after this. prepareSession has to come before startDesktop, because it
// writes the script that startDesktop runs, and the calls on the session bus need startDesktop to
// have finished.
BusDesktopSession::BusDesktopSession(const Desktop &desktop)
    : TestSession({desktop.prefix}, true), name_(desktop.name), width_(desktop.width), height_(desktop.height) {}

// Does nothing more if startUp has already torn the session down.
BusDesktopSession::~BusDesktopSession() {
  tearDown(testFailed());
}

// Runs the steps and, if one throws, ends what was started before passing the exception on. The
// teardown is told outright that it failed, so the desktop's log is printed.
void BusDesktopSession::startUp(const std::function<void()> &steps) {
  try {
    steps();
  } catch (...) {
    tearDown(true);
    throw;
  }
}

void BusDesktopSession::tearDown(bool failed) {
  // A failed startUp and the destructor can both get here, and only the first call may do the
  // work.
  if (ended_) {
    return;
  }
  ended_ = true;
  endPrograms();
  if (desktop_) {
    // The desktop first: its session then ends its bus, and the system bus goes with it.
    const std::string pid = readFile(file("desktop.pid"));
    // The file is empty or absent if the script never got as far as writing it, and std::stol
    // would throw on an empty string.
    if (!pid.empty()) {
      ::kill(static_cast<pid_t>(std::stol(pid)), SIGTERM);
    }
    // The signal went to the desktop itself, while desktop_ is the process wrapped around it,
    // which ends after it.
    desktop_->waitForExit(seconds(10));
    if (failed) {
      std::cerr << name_ << "'s log (" << directory_ << "):\n" << tail(desktop_->stderrText()) << "\n";
    }
    desktop_.reset();
  }
  removeFolder(failed);
}

// `beforeDesktop` is shell text pasted into the script as it stands, so unless empty it must end
// with a newline. It runs once the system bus's socket exists and before the desktop starts.
void BusDesktopSession::prepareSession(const std::string &beforeDesktop) {
  std::ofstream(file("system-bus.conf")) << systemBusConfiguration(runtimeDir() + "/system_bus_socket");
  // The bus address is written to another name and then moved, so a reader of "bus" never gets
  // half of it. The exec keeps the process id, so the $$ written before it becomes the desktop's
  // own, and the system bus, told to end with its parent, ends with the desktop.
  std::ofstream(file("session.sh"))
      << "#!/bin/sh\n"
      << "# The desktop's session: its own system bus, then the desktop in this process.\n"
      << "setpriv --pdeathsig=TERM dbus-daemon --config-file=\"$1/system-bus.conf\" --nofork --nopidfile &\n"
      << "while [ ! -S \"$XDG_RUNTIME_DIR/system_bus_socket\" ]; do sleep 0.05; done\n"
      << beforeDesktop
      << "printf '%s' \"$DBUS_SESSION_BUS_ADDRESS\" > \"$1/bus.part\" && mv \"$1/bus.part\" \"$1/bus\"\n"
      << "printf '%s' $$ > \"$1/desktop.pid\"\n"
      << "shift\n"
      << "exec \"$@\"\n";
  fs::permissions(file("session.sh"), fs::perms::owner_all);
  handOver(directory_);
}

void BusDesktopSession::installDesktopFile() {
  // Vistel's own, installed by the build's own step as into a user's prefix: Exec= names
  // the program by its full path, and the desktops know Vistel by it.
  fs::create_directories(dataHome() + "/applications");
  // cmake runs the script given by -P, and the -D values must come before it to be seen there.
  // fs::canonical throws if the program folder does not exist.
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

void BusDesktopSession::startDesktop(const Start &start) {
  environment_ = baseEnvironment();
  environment_.insert(environment_.end(), {"XDG_SESSION_TYPE=wayland", "LIBGL_ALWAYS_SOFTWARE=1",
                                           "DBUS_SYSTEM_BUS_ADDRESS=unix:path=" + runtimeDir() + "/system_bus_socket"});
  environment_.insert(environment_.end(), start.environment.begin(), start.environment.end());
  // dbus-run-session starts the session bus and runs the script inside it. The script takes
  // directory_ as $1, shifts it away and executes what remains, the desktop's own command.
  std::vector<std::string> argv{"dbus-run-session", "--", file("session.sh"), directory_};
  argv.insert(argv.end(), start.argv.begin(), start.argv.end());
  // Keeps the name after the last slash for the log files. Without a slash, npos + 1 wraps to 0
  // and the whole string is kept.
  const std::string program = start.argv.front().substr(start.argv.front().find_last_of('/') + 1);
  ChildProcess::Options process;
  process.argv = asUser(argv);
  process.environment = environment(start.own);
  process.stdoutPath = logPath(program, ".out");
  process.stderrPath = logPath(program, ".err");
  process.workingDirectory = home_;
  desktop_ = std::make_unique<ChildProcess>(process);

  // Both the bus address and the Wayland socket must exist. A desktop that dies also ends the
  // wait, so its failure is reported at once and not after the full timeout.
  const bool up = waitUntil(
      [&] { return (fs::exists(file("bus")) && fs::exists(runtimeDir() + "/wayland-0")) || !desktop_->running(); },
      start.timeout);
  if (!up || !desktop_->running()) {
    throw std::runtime_error(name_ + " did not start: " + tail(desktop_->stderrText()));
  }
  // Added only now, after the desktop's own environment was put together, so these two reach
  // programs started later and not the desktop.
  environment_.push_back("WAYLAND_DISPLAY=wayland-0");
  environment_.push_back("DBUS_SESSION_BUS_ADDRESS=" + readFile(file("bus")));
}

void BusDesktopSession::awaitName(const std::string &name, const std::string &failure) const {
  // The wait also ends when the desktop dies, so running() is asked again to tell that from the
  // name being owned.
  if (!waitUntil([&] { return owned(name) || !desktop_->running(); }, seconds(60)) || !desktop_->running()) {
    throw std::runtime_error(failure + ": " + tail(desktop_->stderrText()));
  }
}

std::string BusDesktopSession::desktopLog() const {
  return desktop_->stderrText();
}

CommandResult BusDesktopSession::call(const std::vector<std::string> &arguments) const {
  std::vector<std::string> argv{"gdbus", "call", "--session"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return run(argv);
}

// gdbus prints the reply as "(true,)". A call that fails prints no "true" on its output and counts
// as not owned, so a caller that polls simply tries again.
bool BusDesktopSession::owned(const std::string &name) const {
  return call({"--dest", "org.freedesktop.DBus", "--object-path", "/org/freedesktop/DBus", "--method",
               "org.freedesktop.DBus.NameHasOwner", name})
             .out.find("true") != std::string::npos;
}

void BusDesktopSession::startInput(const std::string &name, const std::vector<std::string> &argv,
                                   const std::string &notReady) {
  input_ = std::make_unique<CommandPipe>(*this, name, argv, notReady);
}

void BusDesktopSession::input(const std::string &commands) {
  // startInput must have been called. The assertion returns here before the null pointer is used.
  ASSERT_NE(input_, nullptr);
  input_->send(commands);
}

// Puts all keys on one line: {1, 2} becomes "tap 1 2".
void BusDesktopSession::tap(const std::vector<uint32_t> &keys) {
  std::string line = "tap";
  for (const uint32_t key : keys) {
    line += " " + std::to_string(key);
  }
  input(line + "\n");
}

void BusDesktopSession::drag(const QPoint &from, const QPoint &to) {
  std::ostringstream commands;
  commands << "move " << from.x() << " " << from.y() << "\npress\n";
  // A few steps on the way, as a hand moves.
  constexpr int steps = 4;
  for (int step = 1; step <= steps; ++step) {
    // Multiplying before dividing makes the last step land exactly on `to`: from (10, 20) to (110,
    // 60) the stops are (35, 30), (60, 40), (85, 50) and (110, 60).
    const QPoint at = from + (to - from) * step / steps;
    commands << "move " << at.x() << " " << at.y() << "\n";
  }
  commands << "release\n";
  input(commands.str());
}
