// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The application shell end to end: one instance per user, the reopen request, and the
// tray icon with its menu.
#include "VistelReady.h"
#include "XSession.h"

#include <QImage>
#include <X11/keysym.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>

namespace {

constexpr uint16_t ctrlShift = XSession::Control | XSession::Shift;

// Start-up has finished and the shortcuts are held.
bool holdsShortcuts(XSession &session) {
  return waitForVistel(session) && session.keyHeldElsewhere(XK_8, ctrlShift) &&
         session.keyHeldElsewhere(XK_4, ctrlShift);
}

std::string socketPath(const XSession &session) {
  return session.runtimeDir() + "/vistel/instance.sock";
}

// The mapped windows of the running vistel, by the class Qt gives them.
std::vector<std::string> visibleVistelWindows(const XSession &session) {
  const CommandResult result = session.run({"xdotool", "search", "--onlyvisible", "--class", "vistel"});
  std::vector<std::string> ids;
  std::istringstream lines(result.out);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty()) {
      ids.push_back(line);
    }
  }
  return ids;
}

struct Geometry {
  int x = 0, y = 0, width = 0, height = 0;
};
std::optional<Geometry> geometryOf(const XSession &session, const std::string &window) {
  const CommandResult result = session.run({"xdotool", "getwindowgeometry", "--shell", window});
  if (!result.ok()) {
    return std::nullopt;
  }
  Geometry g;
  std::istringstream lines(result.out);
  for (std::string line; std::getline(lines, line);) {
    const auto eq = line.find('=');
    const std::string key = line.substr(0, eq);
    if (eq == std::string::npos || (key != "X" && key != "Y" && key != "WIDTH" && key != "HEIGHT")) {
      continue;
    }
    const int value = std::stoi(line.substr(eq + 1));
    (key == "X" ? g.x : key == "Y" ? g.y : key == "WIDTH" ? g.width : g.height) = value;
  }
  return g;
}

// What tesseract reads in a picture of the screen.
std::string readText(XSession &session, const Geometry &area) {
  const QImage picture = session.grab(area.x, area.y, area.width, area.height);
  const std::string path = session.directory() + "/menu.png";
  picture.scaled(picture.size() * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
      .save(QString::fromStdString(path));
  std::filesystem::create_directories(VISTEL_TEST_ARTIFACTS);
  picture.save(QStringLiteral(VISTEL_TEST_ARTIFACTS "/tray-menu.png"));
  // One thread: OpenMP's spinning threads make it many times slower on a busy machine.
  return session.run({"env", "OMP_THREAD_LIMIT=1", "tesseract", path, "-", "--psm", "6"}).out;
}

TEST(SingleInstanceTest, ASecondVistelReplacesTheFirst) {
  XSession session;
  ChildProcess &first = session.start({XSession::binary("vistel")});
  ASSERT_TRUE(holdsShortcuts(session)) << first.stderrText();
  ASSERT_TRUE(waitUntil([&] { return std::filesystem::exists(socketPath(session)); }));
  EXPECT_EQ(std::filesystem::status(socketPath(session)).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

  ChildProcess &second = session.start({XSession::binary("vistel")});
  EXPECT_EQ(first.waitForExit(std::chrono::seconds(20)), 0) << "the first quits cleanly when asked";
  ASSERT_TRUE(waitForVistel(session)) << second.stderrText();
  EXPECT_TRUE(session.keyHeldElsewhere(XK_4, ctrlShift)) << second.stderrText();
  EXPECT_TRUE(second.running()) << second.stderrText();
  EXPECT_EQ(second.stderrText().find("by signal"), std::string::npos) << "no force was needed";

  // Reopening asks the running instance for a window and does not replace it; a client
  // command says nothing but its own answer.
  for (const char *command : {"--settings", "--search"}) {
    SCOPED_TRACE(command);
    const CommandResult reopen = session.run({XSession::binary("vistel"), command});
    EXPECT_EQ(reopen.exitCode, 0) << reopen.err;
    EXPECT_EQ(reopen.err, "");
    EXPECT_EQ(reopen.out, "");
    EXPECT_TRUE(second.running());
  }

  const CommandResult bad = session.run({XSession::binary("vistel"), "--bogus"});
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_NE(bad.err.find("unknown argument: --bogus"), std::string::npos) << bad.err;
  EXPECT_TRUE(second.running());
}

TEST(FirstLaunchTest, TheWelcomeWindowOpensOnlyTheFirstTimeAndReopenShowsTheSettings) {
  XSession::Options options;
  options.windowManager = true;
  options.launchedBefore = false;
  XSession session(options);
  ChildProcess &first = session.start({XSession::binary("vistel")});
  ASSERT_TRUE(waitForVistel(session)) << first.stderrText();
  EXPECT_TRUE(waitUntil([&] { return session.findWindows("^Welcome to Vistel$").size() == 1; })) << first.stderrText();

  // A later start (here replacing the first) does not greet again.
  ChildProcess &second = session.start({XSession::binary("vistel")});
  EXPECT_EQ(first.waitForExit(std::chrono::seconds(20)), 0);
  ASSERT_TRUE(waitForVistel(session)) << second.stderrText();
  EXPECT_TRUE(session.findWindows("^Welcome to Vistel$").empty());

  EXPECT_EQ(session.run({XSession::binary("vistel"), "--settings"}).exitCode, 0);
  EXPECT_TRUE(waitUntil([&] { return session.findWindows("^Vistel Settings$").size() == 1; })) << second.stderrText();
}

TEST(SingleInstanceTest, AnInstanceThatDoesNotAnswerIsEndedBySignal) {
  XSession session;
  ChildProcess &first = session.start({XSession::binary("vistel")});
  ASSERT_TRUE(holdsShortcuts(session)) << first.stderrText();
  first.signal(SIGSTOP); // hangs: it can neither answer nor quit by itself
  ChildProcess &second = session.start({XSession::binary("vistel")});
  ASSERT_TRUE(waitUntil([&] { return !first.running(); }, std::chrono::seconds(30))) << second.stderrText();
  EXPECT_TRUE(second.waitForOutput("by signal")) << second.stderrText();
  EXPECT_TRUE(holdsShortcuts(session)) << second.stderrText();
  EXPECT_TRUE(second.running());
}

// Pixels of the icon that differ from its corner's: the icon is drawn.
int inkedPixels(XSession &session, const Geometry &icon) {
  const QImage drawn = session.grab(icon.x, icon.y, icon.width, icon.height);
  int inked = 0;
  for (int y = 0; y < drawn.height(); ++y) {
    for (int x = 0; x < drawn.width(); ++x) {
      inked += drawn.pixel(x, y) != drawn.pixel(0, 0) ? 1 : 0;
    }
  }
  return inked;
}

// Starts vistel in a session with a tray, checks its icon is drawn, and opens its menu with a
// right click. Returns the menu's place on screen.
std::optional<Geometry> openTrayMenu(XSession &session, ChildProcess &vistel, std::string &icon) {
  EXPECT_TRUE(holdsShortcuts(session)) << vistel.stderrText();
  std::vector<std::string> windows;
  EXPECT_TRUE(waitUntil([&] {
    windows = visibleVistelWindows(session);
    return windows.size() == 1;
  })) << "the tray icon; windows: "
      << windows.size();
  if (windows.size() != 1) {
    return std::nullopt;
  }
  icon = windows.front();
  const std::optional<Geometry> place = geometryOf(session, icon);
  EXPECT_TRUE(place);
  EXPECT_EQ(vistel.stderrText().find("No system tray"), std::string::npos);
  if (!place) {
    return std::nullopt;
  }

  // The icon is drawn.
  EXPECT_GT(inkedPixels(session, *place), 20);

  EXPECT_TRUE(session.mouseMove(place->x + place->width / 2, place->y + place->height / 2));
  EXPECT_TRUE(session.click(3));
  std::optional<Geometry> menu;
  EXPECT_TRUE(waitUntil([&] {
    for (const std::string &window : visibleVistelWindows(session)) {
      if (window != icon) {
        menu = geometryOf(session, window);
      }
    }
    return menu && menu->height > 150;
  })) << vistel.stderrText();
  return menu;
}

// What tesseract reads in the window, once it reads `expected` there or at the deadline.
std::string readOnceShown(XSession &session, const Geometry &window, const std::string &expected) {
  std::string text;
  waitUntil(
      [&] {
        text = readText(session, window);
        return text.find(expected) != std::string::npos;
      },
      std::chrono::seconds(30));
  return text;
}

XSession::Options trayDesktop() {
  XSession::Options options;
  options.windowManager = true;
  options.tray = true;
  return options;
}

TEST(TrayTest, TheTrayMenuOpensWithItsItems) {
  XSession session(trayDesktop());
  ChildProcess &vistel = session.start({XSession::binary("vistel")});
  std::string icon;
  const std::optional<Geometry> menu = openTrayMenu(session, vistel, icon);
  ASSERT_TRUE(menu);
  const std::string text = readOnceShown(session, *menu, "Quit Vistel");
  for (const char *item : {"Capture Area", "Capture Window", "Capture Screen", "Recognize Text", "More", "Recent",
                           "Open Screenshots Folder", "Settings", "Quit Vistel"}) {
    EXPECT_NE(text.find(item), std::string::npos) << item << " in:\n" << text;
  }
  // The key hints as a Linux user types them (Tesseract reads "Ctrl" as "Ctri" at times).
  for (const char *hint : {R"(Ct[rl][li]\+Shift\+4)", R"(Ct[rl][li]\+,)", R"(Ct[rl][li]\+Q)"}) {
    EXPECT_TRUE(std::regex_search(text, std::regex(hint))) << hint << " in:\n" << text;
  }
  EXPECT_EQ(text.find("Meta"), std::string::npos) << text;
}

// The tray host goes away and another takes its place (a panel restarting): the icon
// leaves with the first and docks in the second, drawn.
TEST(TrayTest, TheIconComesBackWhenTheTrayHostRestarts) {
  XSession::Options options;
  options.windowManager = true;
  XSession session(options);
  ChildProcess &firstTray = session.startTray();
  ChildProcess &vistel = session.start({XSession::binary("vistel")});
  ASSERT_TRUE(holdsShortcuts(session)) << vistel.stderrText();
  ASSERT_TRUE(waitUntil([&] { return visibleVistelWindows(session).size() == 1; })) << vistel.stderrText();

  firstTray.end();
  ASSERT_TRUE(waitUntil([&] { return !session.hasSelectionOwner("_NET_SYSTEM_TRAY_S0"); }));
  EXPECT_TRUE(waitUntil([&] { return visibleVistelWindows(session).empty(); })) << "the icon left with its tray host";

  session.startTray();
  std::vector<std::string> windows;
  std::optional<Geometry> icon;
  ASSERT_TRUE(waitUntil([&] {
    windows = visibleVistelWindows(session);
    icon = windows.size() == 1 ? geometryOf(session, windows.front()) : std::nullopt;
    // Docked: inside the new tray's strip along the top edge, at its right.
    return icon && icon->y + icon->height <= 32 && icon->x >= 1280 / 2 && icon->width > 0;
  })) << "windows: "
      << windows.size() << "\n"
      << vistel.stderrText();
  EXPECT_TRUE(waitUntil([&] { return inkedPixels(session, *icon) > 20; }));
  EXPECT_TRUE(vistel.running());
}

// Under a German locale the menu and a toast read German; the texts are chosen to be plain
// ASCII so that tesseract's English model reads them whole.
TEST(TrayTest, UnderAGermanLocaleTheMenuAndAToastReadGerman) {
  XSession session(trayDesktop());
  ChildProcess &vistel = session.start({XSession::binary("vistel")}, {"LANG=de_DE.UTF-8"});
  std::string icon;
  const std::optional<Geometry> menu = openTrayMenu(session, vistel, icon);
  ASSERT_TRUE(menu);
  const std::string text = readOnceShown(session, *menu, "Vistel beenden");
  for (const char *item : {"Bereich aufnehmen", "Fenster aufnehmen", "Bildschirm aufnehmen", "Weitere",
                           "Zuletzt aufgenommen", "Einstellungen", "Vistel beenden"}) {
    EXPECT_NE(text.find(item), std::string::npos) << item << " in:\n" << text;
  }
  EXPECT_EQ(text.find("Quit"), std::string::npos) << text;

  ASSERT_TRUE(session.key("Escape"));
  ASSERT_TRUE(waitUntil([&] { return visibleVistelWindows(session).size() == 1; })) << "the menu closes";
  // With no area captured yet, repeating one says so in a toast.
  const CommandResult repeat = session.run({XSession::binary("vistel"), "repeat"});
  ASSERT_EQ(repeat.exitCode, 0) << repeat.err;
  std::optional<Geometry> toast;
  ASSERT_TRUE(waitUntil([&] {
    for (const std::string &window : visibleVistelWindows(session)) {
      if (window != icon) {
        toast = geometryOf(session, window);
      }
    }
    return toast.has_value();
  })) << vistel.stderrText();
  const std::string said = readOnceShown(session, *toast, "Noch kein vorheriger Bereich");
  EXPECT_NE(said.find("Noch kein vorheriger Bereich"), std::string::npos) << said;
}

TEST(TrayTest, WithoutATrayItRunsOnItsShortcutsAndSaysSoOnce) {
  XSession::Options options;
  options.windowManager = true;
  XSession session(options);
  ChildProcess &vistel = session.start({XSession::binary("vistel")});
  ASSERT_TRUE(holdsShortcuts(session)) << vistel.stderrText();
  ASSERT_TRUE(vistel.waitForOutput("No system tray"));
  const std::string log = vistel.stderrText();
  EXPECT_EQ(log.find("No system tray"), log.rfind("No system tray")) << log;
  EXPECT_TRUE(vistel.running());
}

} // namespace
