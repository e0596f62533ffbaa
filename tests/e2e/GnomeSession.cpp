// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "GnomeSession.h"

#include "Pictures.h"
#include "WaitUntil.h"

#include <QJsonDocument>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <linux/input-event-codes.h>
#include <stdexcept>

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

// Runs a headless GNOME Shell and lets a test drive it from outside. The constructor writes the
// settings, then starts the shell, the remote input tool, the bus log and the media keys service,
// waiting for each before going on. Pointer steps and pictures are text commands to the remote
// tool, and settings go through gsettings. Bus traffic comes back from a log file of one JSON
// object a line, where a mark divides old entries from new.
constexpr const char *shellBinary = "/usr/bin/gnome-shell";
constexpr const char *mediaKeys = "/usr/libexec/gsd-media-keys";

// A GVariant string, quoted for gsettings and once more for the shell that runs it.
std::string quoted(const std::string &text) {
  std::string single = "'";
  for (const char c : text) {
    // A quote in the text closes the string, adds an escaped quote and opens it again: it's
    // becomes 'it'\''s'.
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

int GnomeSession::version() {
  // "GNOME Shell 48.7"
  const CommandResult said = runCommand({shellBinary, "--version"}, {"PATH=/usr/bin:/bin"});
  const size_t digit = said.out.find_first_of("0123456789");
  // stoi stops at the dot, so 48.7 gives 48. Output without a digit gives 0.
  return digit != std::string::npos ? std::stoi(said.out.substr(digit)) : 0;
}

GnomeSession::GnomeSession(const Options &options)
    : BusDesktopSession({"/tmp/vistel-gnome-", "GNOME Shell", options.width, options.height}) {
  // The order matters: the session's script sources the settings, and leaving the overview needs
  // both the shell's bus name and the remote's keys.
  startUp([&] {
    prepareFolder(options);
    installDesktopFile();
    startShell(options);
    startRemote();
    startServices();
  });
}

void GnomeSession::prepareFolder(const Options &options) {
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
    // Both the light and the dark key get the picture, so it shows under either colour scheme.
    settings << "gsettings set org.gnome.desktop.background picture-options 'stretched'\n"
             << "gsettings set org.gnome.desktop.background picture-uri " << uri << "\n"
             << "gsettings set org.gnome.desktop.background picture-uri-dark " << uri << "\n";
  }
  // Closed here so that the buffered lines are in the file before a script sources it.
  settings.close();
  // The shell says once that it locks no screen without GDM: said before, it stays quiet.
  fs::create_directories(dataHome() + "/gnome-shell");
  const std::ofstream shown(dataHome() + "/gnome-shell/lock-warning-shown");
  prepareSession("# What the bus starts later (the portal) reaches the display the shell opens.\n"
                 "dbus-update-activation-environment WAYLAND_DISPLAY=wayland-0\n"
                 ". \"$1/settings.sh\"\n");
}

void GnomeSession::startShell(const Options &options) {
  // A headless shell has no monitor of its own, so one is made in the asked size, as in 1280x800.
  startDesktop({.argv = {shellBinary, "--headless", "--wayland", "--no-x11", "--virtual-monitor",
                         std::to_string(options.width) + "x" + std::to_string(options.height)},
                .environment = {"XDG_CURRENT_DESKTOP=GNOME", "XDG_SESSION_DESKTOP=gnome"}});
  // The shell takes its names on the bus once its interface is up.
  awaitName("org.gnome.Shell.Screenshot", "GNOME Shell did not come up");
}

void GnomeSession::startRemote() {
  startInput("remote", {"/usr/bin/python3", tool("gnome_remote.py")}, "mutter gave no remote desktop session");
  // The shell starts in the overview; Escape leaves it.
  const auto overview = [&] {
    // A failed call prints no "true" and so counts as not being in the overview.
    return call({"--dest", "org.gnome.Shell", "--object-path", "/org/gnome/Shell", "--method",
                 "org.freedesktop.DBus.Properties.Get", "org.gnome.Shell", "OverviewActive"})
               .out.find("true") != std::string::npos;
  };
  // The overview may not be up yet, and the loop below would then take its absence for success.
  // The result is dropped on purpose: if it never shows, the loop ends at its first look.
  waitUntil(overview, seconds(10));
  const bool left = waitUntil(
      [&] {
        // Looks before each tap, so Escape is sent only while the overview is still reported; half
        // a second between tries gives the shell time to react.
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
  // logged() and markLog() read this same file name, so the three must change together.
  ChildProcess &log = start({"/usr/bin/python3", tool("gnome_bus_log.py"), file("bus-log.json")});
  if (!log.waitForOutput("ready")) {
    throw std::runtime_error("the bus log did not start: " + log.stderrText());
  }
  // GNOME's custom keybindings: gsd-media-keys has the shell grab them and runs their commands.
  ChildProcess &keys = start({mediaKeys});
  // Stops waiting as soon as the process dies instead of using up the 30 seconds. The second check
  // of running() then tells that end from the name being owned.
  if (!waitUntil([&] { return owned("org.gnome.SettingsDaemon.MediaKeys") || !keys.running(); }, seconds(30)) ||
      !keys.running()) {
    throw std::runtime_error("gsd-media-keys did not start: " + tail(keys.stderrText()));
  }
}

void GnomeSession::setSetting(const std::string &schema, const std::string &key, const std::string &value) const {
  const CommandResult set = run({"gsettings", "set", schema, key, value});
  // A failed ASSERT leaves only this function; the test goes on with the failure recorded unless
  // the caller checks for it.
  ASSERT_TRUE(set.ok()) << schema << " " << key << ": " << set.err;
}

std::string GnomeSession::setting(const std::string &schema, const std::string &key) const {
  const CommandResult got = run({"gsettings", "get", schema, key});
  // gsettings prints strings with their GVariant quotes, so a caller compares with 'stretched',
  // quotes included. On failure the error text stands in for the value and shows up in that
  // comparison.
  return got.ok() ? got.out.substr(0, got.out.find('\n')) : got.err;
}

void GnomeSession::resetSetting(const std::string &schema, const std::string &key) const {
  const CommandResult reset = run({"gsettings", "reset", schema, key});
  ASSERT_TRUE(reset.ok()) << schema << " " << key << ": " << reset.err;
}

void GnomeSession::move(const QPoint &to) {
  input("move " + std::to_string(to.x()) + " " + std::to_string(to.y()) + "\n");
}

void GnomeSession::click(const QPoint &at) {
  // The three steps go in one batch, in order, so the pointer is in place before the button goes
  // down.
  input("move " + std::to_string(at.x()) + " " + std::to_string(at.y()) + "\npress\nrelease\n");
}

QImage GnomeSession::picture() {
  // A new number for each picture keeps a file that could not be removed from being read as the
  // next one. Loading it right away relies on input() returning only once the tool has written it.
  const std::string path = file("picture-" + std::to_string(++pictures_) + ".png");
  input("picture " + path + "\n");
  QImage taken = loaded(path);
  std::error_code ignored;
  fs::remove(path, ignored);
  return taken;
}

void GnomeSession::storeScreenshotAnswer(const std::string &answer) const {
  // The arguments are the table, whether to create it, the entry, the application and its
  // permissions. Creating lets this work on a store without that table; an answer of yes is sent
  // as ['yes'].
  const CommandResult stored = call({"--dest", "org.freedesktop.impl.portal.PermissionStore", "--object-path",
                                     "/org/freedesktop/impl/portal/PermissionStore", "--method",
                                     "org.freedesktop.impl.portal.PermissionStore.SetPermission", "screenshot", "true",
                                     "screenshot", "", "['" + answer + "']"});
  ASSERT_TRUE(stored.ok()) << stored.err;
}

// The table, entry and application must match those in storeScreenshotAnswer, or the stored answer
// stays.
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
    // Text that does not parse, such as a line still being written, gives an empty object whose
    // kind is an empty string, so it matches no named kind.
    const QJsonObject entry = QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
    if (entry.value("kind").toString() == kind) {
      found.push_back(entry);
    }
  }
  return found;
}

void GnomeSession::markLog() {
  std::ifstream log(file("bus-log.json"));
  // Counts again from the top of the file, so a new mark replaces the old one and later calls of
  // logged() see only lines added since.
  logMark_ = 0;
  for (std::string text; std::getline(log, text);) {
    ++logMark_;
  }
}

void GnomeSession::setKeyboardLayout(const std::string &layout) const {
  // Replaces the whole list of sources, so de gives [('xkb', 'de')] and the us layout set at
  // startup is gone.
  setSetting("org.gnome.desktop.input-sources", "sources", "[('xkb', '" + layout + "')]");
}
