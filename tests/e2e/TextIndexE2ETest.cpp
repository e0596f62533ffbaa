// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Text in the user's languages and captures found by their words, end to end: the real vistel
// and Tesseract on a private X server, `vistel search` and the search window.
#include "VistelReady.h"
#include "WaitUntil.h"
#include "XSession.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;

class TextIndexE2ETest : public ::testing::Test {
protected:
  static XSession::Options options() {
    XSession::Options o;
    // xdotool windowactivate, used on the search window, needs a window manager to carry it out.
    o.windowManager = true;
    return o;
  }

  void startVistel(const std::string &preferences) {
    // Written before the start, so the process finds it when it reads its preferences. The stream
    // creates no folders: the one for vistel must exist already.
    std::ofstream(session.configHome() + "/vistel/preferences.json") << preferences;
    // An opener that only writes down what it was given.
    const fs::path bin = fs::path(session.directory()) / "bin";
    fs::create_directories(bin);
    fs::copy_file(fs::path(VISTEL_SOURCE_DIR) / "tests/e2e/standins/xdg-open", bin / "xdg-open");
    opened = session.directory() + "/opened.txt";
    vistel = &session.start({XSession::binary("vistel")},
                            {"PATH=" + bin.string() + ":" + std::getenv("PATH"), "VISTEL_TEST_OPENED=" + opened});
    ASSERT_TRUE(waitForVistel(session)) << vistel->stderrText();
  }

  // A picture of `text` in black on white, shown at x, y.
  ChildProcess &showText(const std::string &text, int x, int y, int pointSize = 40) {
    // The counter gives each picture its own file: text1.png, then text2.png.
    const std::string path = session.directory() + "/text" + std::to_string(++pictures) + ".png";
    EXPECT_TRUE(session
                    .run({"convert", "-size", "620x120", "xc:white", "-fill", "black", "-font", "DejaVu-Sans",
                          "-pointsize", std::to_string(pointSize), "-gravity", "center", "-annotate", "0", text, path})
                    .ok());
    ChildProcess &shown = session.start({XSession::binary("probe_picture"), "--image", path, "--rect",
                                         std::to_string(x) + "," + std::to_string(y) + ",620,120"});
    // Waits for the probe's word that the picture is up, so a capture taken next does not miss it.
    EXPECT_TRUE(shown.waitForOutput("shown"));
    return shown;
  }

  std::string saveFolder() const { return session.home() + "/Pictures/Vistel"; }
  std::set<std::string> saved() const {
    std::set<std::string> paths;
    std::error_code error;
    // With an error code, a folder that does not exist yet gives an empty set instead of an
    // exception.
    for (const auto &entry : fs::directory_iterator(saveFolder(), error)) {
      paths.insert(entry.path().string());
    }
    return paths;
  }
  // Takes the screen; the path of the new capture.
  std::string captureScreen() {
    // Listed before the key press, so the new capture is the one path not in this set: with a.png
    // before and a.png and b.png after, it is b.png. On a timeout the result stays empty, which
    // the caller has to check.
    const std::set<std::string> before = saved();
    EXPECT_TRUE(session.key("ctrl+shift+3"));
    std::string found;
    EXPECT_TRUE(waitUntil([&] {
      for (const std::string &path : saved()) {
        if (before.count(path) == 0) {
          found = path;
          return true;
        }
      }
      return false;
    })) << vistel->stderrText();
    return found;
  }
  std::string readOpened() const {
    // A file the opener has not written yet reads as an empty string, so this can be polled from
    // the start.
    std::ifstream file(opened);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

  XSession session{options()};
  ChildProcess *vistel = nullptr;
  std::string opened;
  int pictures = 0;
};

TEST_F(TextIndexE2ETest, GermanTextWithUmlautsIsReadWithGermanChosen) {
  startVistel(R"({"didLaunchBefore": true, "recognitionLanguages": "deu+eng", "indexCaptures": false})");
  showText("Größe der Bäckerstraße", 60, 300);
  ASSERT_TRUE(session.key("ctrl+shift+6"));
  // The pointer must not be pressed before the selection is on screen. xdotool prints one id per
  // visible window, so any output means it is there.
  ASSERT_TRUE(waitUntil([&] {
    return !session.run({"xdotool", "search", "--onlyvisible", "--class", "vistel"}).out.empty();
  }));
  // The drag covers exactly the picture: from its corner at 60, 300 to 60 + 620 = 680 and 300 +
  // 120 = 420.
  ASSERT_TRUE(session.mouseMove(60, 300));
  ASSERT_TRUE(session.mouseDown());
  ASSERT_TRUE(session.mouseMove(400, 380));
  ASSERT_TRUE(session.mouseMove(680, 420));
  ASSERT_TRUE(waitUntil([&] { return session.run({"xdotool", "getmouselocation"}).ok(); }));
  ASSERT_TRUE(session.mouseUp());
  std::optional<std::string> copied;
  EXPECT_TRUE(waitUntil([&] {
    copied = session.clipboardBytes("text/plain");
    // Looks for the text within the clipboard, so extra characters around it, such as a line end,
    // do not matter.
    return copied && copied->find("Größe der Bäckerstraße") != std::string::npos;
  })) << (copied ? *copied : std::string("(nothing)"))
      << "\n"
      << vistel->stderrText();
}

TEST_F(TextIndexE2ETest, CapturesAreFoundByAWordFromTheCommandLineAndTheSearchWindow) {
  startVistel(R"({"didLaunchBefore": true})");
  ChildProcess &first = showText("Quittung Kaffeehaus", 60, 300);
  const std::string cafe = captureScreen();
  // The first picture goes before the second appears in the same place, so each capture holds its
  // own words only.
  first.end();
  showText("Rechnung Werkstatt Lindenhof", 60, 300);
  const std::string garage = captureScreen();
  ASSERT_FALSE(cafe.empty());
  ASSERT_FALSE(garage.empty());

  // Read in the background at idle priority, a few seconds after the start.
  CommandResult found;
  EXPECT_TRUE(waitUntil(
      [&] {
        // The start of a word in lower case has to find "Kaffeehaus". The output must be exactly
        // one path, so a match on the other capture as well would fail.
        found = session.run({XSession::binary("vistel"), "search", "kaffeeh"});
        return found.ok() && found.out == cafe + "\n";
      },
      std::chrono::seconds(90), std::chrono::milliseconds(500)))
      << found.exitCode << " " << found.out << found.err << "\n"
      << vistel->stderrText();
  EXPECT_TRUE(waitUntil(
      [&] {
        found = session.run({XSession::binary("vistel"), "search", "WERKSTATT"});
        return found.ok() && found.out == garage + "\n";
      },
      std::chrono::seconds(60), std::chrono::milliseconds(500)))
      << found.out << found.err;
  // Both captures have been found by now, so an empty answer means no match and not an index that
  // is still being filled.
  found = session.run({XSession::binary("vistel"), "search", "zebra"});
  EXPECT_EQ(found.exitCode, 1);
  EXPECT_EQ(found.out, "");
  found = session.run({XSession::binary("vistel"), "search", "--json", "quittung", "kaffeeh"});
  EXPECT_TRUE(found.ok());
  EXPECT_NE(found.out.find("\"path\": \"" + cafe + "\""), std::string::npos) << found.out;

  // The window: opened from the command line, typed into, Enter opens the first result.
  ASSERT_TRUE(session.run({XSession::binary("vistel"), "--search"}).ok());
  std::vector<std::string> windows;
  ASSERT_TRUE(waitUntil([&] { return !(windows = session.findWindows("^Search Captures$")).empty(); }))
      << vistel->stderrText();
  // With --sync the command returns once the window is active, so the typed word goes to it.
  ASSERT_TRUE(session.run({"xdotool", "windowactivate", "--sync", windows.front()}).ok());
  ASSERT_TRUE(session.type("lindenhof"));
  ASSERT_TRUE(session.key("Return"));
  EXPECT_TRUE(waitUntil([&] { return readOpened().find(garage) != std::string::npos; })) << readOpened() << "\n"
                                                                                         << vistel->stderrText();
  EXPECT_EQ(readOpened().find(cafe), std::string::npos);
}

} // namespace
