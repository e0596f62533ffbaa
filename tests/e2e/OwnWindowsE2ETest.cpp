// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Vistel's own windows stay out of its captures: with the welcome window open, a
// full-screen capture holds exactly the desktop behind it, with a window manager
// (which must not move the window or take it for closed) and without one.
#include "Pictures.h"
#include "VistelReady.h"
#include "XSession.h"

#include <QRect>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace {

namespace fs = std::filesystem;

class OwnWindowsTest : public ::testing::TestWithParam<bool> {
protected:
  static XSession::Options options() {
    XSession::Options o;
    o.width = 1280;
    o.height = 800;
    o.windowManager = GetParam();
    o.launchedBefore = false; // the welcome window opens
    return o;
  }

  std::optional<std::string> savedCapture() const {
    std::error_code error;
    for (const auto &entry : fs::directory_iterator(session.home() + "/Pictures/Vistel", error)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("Vistel ", 0) == 0 && entry.path().extension() == ".png") {
        return entry.path().string();
      }
    }
    return std::nullopt;
  }

  // The window's place on the root, in pixels.
  std::optional<QRect> placeOf(const std::string &window) const {
    const CommandResult result = session.run({"xdotool", "getwindowgeometry", "--shell", window});
    std::map<std::string, int> values;
    std::istringstream lines(result.out);
    for (std::string line; std::getline(lines, line);) {
      const auto eq = line.find('=');
      if (eq != std::string::npos && line.substr(0, eq) != "WINDOW" && line.substr(0, eq) != "SCREEN") {
        values[line.substr(0, eq)] = std::stoi(line.substr(eq + 1));
      }
    }
    if (!result.ok() || values.size() != 4) {
      return std::nullopt;
    }
    return QRect(values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]);
  }

  XSession session{options()};
};

TEST_P(OwnWindowsTest, AFullScreenCaptureWithTheWelcomeWindowOpenHoldsOnlyTheDesktop) {
  // The desktop's own background, which the server itself paints wherever no window is.
  const QImage desktop = noise(1280, 800, 21);
  const std::string path = session.directory() + "/desktop.png";
  ASSERT_TRUE(desktop.save(QString::fromStdString(path)));
  // ImageMagick sets the root's background (and exits with 1 all the same).
  const CommandResult background = session.run({"display", "-window", "root", path});
  ASSERT_TRUE(waitUntil([&] { return differences(session.grabRoot(), desktop) == 0; })) << background.err;

  ChildProcess &vistel = session.start({XSession::binary("vistel")});
  ASSERT_TRUE(waitForVistel(session)) << vistel.stderrText();
  std::vector<std::string> welcome;
  ASSERT_TRUE(waitUntil([&] { return (welcome = session.findWindows("^Welcome to Vistel$")).size() == 1; }))
      << vistel.stderrText();
  const std::optional<QRect> place = placeOf(welcome.front());
  ASSERT_TRUE(place && place->intersects(QRect(0, 0, 1280, 800)));
  // Most of its pixels are the window's own, not the desktop's.
  const auto drawn = [&] {
    const QRect shown = place->intersected(QRect(0, 0, 1280, 800));
    return differences(session.grab(shown.x(), shown.y(), shown.width(), shown.height()), desktop.copy(shown)) >
           shown.width() * shown.height() / 2;
  };
  ASSERT_TRUE(waitUntil(drawn)) << "the welcome window is on screen";

  ASSERT_TRUE(session.mouseMove(5, 795));
  ASSERT_TRUE(session.key("ctrl+shift+3"));
  std::optional<std::string> file;
  ASSERT_TRUE(waitUntil([&] { return (file = savedCapture()).has_value(); })) << vistel.stderrText();
  QImage captured;
  // The file is complete once it decodes (it is renamed into place whole).
  ASSERT_TRUE(waitUntil([&] { return !(captured = loaded(*file)).isNull(); }));
  EXPECT_EQ(differences(captured, desktop), 0) << "the capture shows the welcome window";

  // The window is back where it was.
  EXPECT_TRUE(waitUntil([&] { return session.findWindows("^Welcome to Vistel$").size() == 1; }));
  EXPECT_EQ(placeOf(welcome.front()), place);
  EXPECT_TRUE(waitUntil(drawn)) << "the welcome window is shown again";
}

INSTANTIATE_TEST_SUITE_P(Desktops, OwnWindowsTest, ::testing::Values(true, false),
                         [](const auto &param) { return param.param ? "Openbox" : "NoWindowManager"; });

} // namespace
