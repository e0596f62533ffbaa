// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "KWinSession.h"

#include "WaitUntil.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

constexpr const char *kwinBinary = "/usr/bin/kwin_wayland";
// Every window, as KWin 6 (windowList) and 5 (clientList) list them.
const std::string windowList = "(workspace.windowList ? workspace.windowList() : workspace.clientList())";

} // namespace

bool KWinSession::installed() {
  return fs::exists(kwinBinary);
}

KWinSession::KWinSession(const Options &options)
    : BusDesktopSession({"/tmp/vistel-kwin-", "KWin", options.width, options.height}) {
  startUp([&] {
    prepareFolder();
    startCompositor(options);
    startInput("input", {binary("fake_input")}, "KWin gave no fake input");
  });
}

void KWinSession::prepareFolder() {
  // The installed binary carries a file capability this machine refuses: a plain copy runs.
  fs::copy_file(kwinBinary, file("kwin_wayland"));
  prepareSession();
  installDesktopFile();
  // The test's input device, which KWin offers fake input only when its desktop file asks.
  const std::string fakeInput = dataHome() + "/applications/vistel-test-fake-input.desktop";
  std::ofstream(fakeInput) << "[Desktop Entry]\nType=Application\nName=Vistel test input\nNoDisplay=true\n"
                           << "Exec=" << fs::canonical(std::string(VISTEL_BIN_DIR) + "/fake_input").string() << "\n"
                           << "X-KDE-Wayland-Interfaces=org_kde_kwin_fake_input\n";
  handOver(fakeInput);
}

void KWinSession::startCompositor(const Options &options) {
  const CommandResult said = runCommand({file("kwin_wayland"), "--version"}, {"PATH=/usr/bin:/bin"});
  const size_t digit = said.out.find_first_of("0123456789");
  version_ = digit != std::string::npos ? std::stoi(said.out.substr(digit)) : 5;
  std::vector<std::string> environment{"XDG_CURRENT_DESKTOP=KDE", "KDE_SESSION_VERSION=" + std::to_string(version_)};
  // KWin 6 finds desktop files, and so what they grant, only through a menu file: GNOME's,
  // where Plasma's is not installed.
  if (version_ >= 6 && !fs::exists("/etc/xdg/menus/plasma-applications.menu")) {
    environment.emplace_back("XDG_MENU_PREFIX=gnome-");
  }
  startDesktop({.argv = {file("kwin_wayland"), "--virtual", "--width", std::to_string(options.width), "--height",
                         std::to_string(options.height), "--no-lockscreen"},
                .environment = environment,
                // OpenGL compositing (on the software renderer): with QPainter KWin offers no
                // ScreenShot2. KWin 6 without a render node has only QPainter.
                .own = {version_ < 6 ? "KWIN_COMPOSE=O2" : "KWIN_COMPOSE=Q"},
                .timeout = seconds(30)});
  awaitName("org.kde.kglobalaccel", "KWin offers no kglobalaccel");
  // Its effects, ScreenShot2 among them, come on the bus some seconds after the display.
  if (version_ < 6) {
    awaitName("org.kde.KWin.ScreenShot2", "KWin offers no ScreenShot2");
  }
  screenShot_ = owned("org.kde.KWin.ScreenShot2");
  pressLog_ = &start({"dbus-monitor", "--session",
                      "type='signal',interface='org.kde.kglobalaccel.Component',member='globalShortcutPressed'",
                      "type='method_call',interface='org.freedesktop.portal.Screenshot',member='Screenshot'"});
}

size_t KWinSession::portalScreenshots() const {
  return occurrences(pressLog_->stdoutText().substr(pressMark_),
                     "interface=org.freedesktop.portal.Screenshot; member=Screenshot");
}

void KWinSession::markPresses() {
  pressMark_ = pressLog_->stdoutText().size();
}

size_t KWinSession::presses(const std::string &component, const std::string &action) const {
  return occurrences(pressLog_->stdoutText().substr(pressMark_),
                     "   string \"" + component + "\"\n   string \"" + action + "\"\n");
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
  // KWin 6 serves a script at /Scripting/Script<id>, 5 at /<id>.
  const std::string id = std::to_string(std::stoi(loaded.out.substr(digits)));
  call({"--dest", "org.kde.KWin", "--object-path", version_ < 6 ? "/" + id : "/Scripting/Script" + id, "--method",
        "org.kde.kwin.Script.run"});
  waitUntil([&] { return desktopLog().find(mark + " end") != std::string::npos; }, seconds(10));
  std::vector<std::string> said;
  std::istringstream log(desktopLog());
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
  for (const std::string &line :
       script(windowList + ".forEach(function (w) {\n"
                           "  var g = w.frameGeometry;\n"
                           "  say(JSON.stringify({c: String(w.resourceClass), f: w.fullScreen,"
                           " a: (workspace.activeWindow || workspace.activeClient) === w,"
                           " n: !!w.normalWindow,"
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
  script(windowList +
         ".forEach(function (w) {\n"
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
  // The file is handed over before the signal is sent, because the signal makes KWin read it.
  handOver(settings);
  // What Plasma's keyboard settings send once they wrote the file.
  run({"dbus-send", "--session", "--type=signal", "/Layouts", "org.kde.keyboard.reloadConfig"});
  // With a single layout there is nothing to switch to, so `index` is not used and the call
  // returns without waiting.
  if (layouts.find(',') == std::string::npos) {
    return;
  }
  ASSERT_TRUE(waitUntil([&] { return owned("org.kde.keyboard"); })) << "KWin took no second layout";
  const CommandResult switched = call({"--dest", "org.kde.keyboard", "--object-path", "/Layouts", "--method",
                                       "org.kde.KeyboardLayouts.setLayout", std::to_string(index)});
  ASSERT_TRUE(switched.ok()) << switched.err;
}
