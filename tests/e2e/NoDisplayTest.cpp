// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Without a reachable display the program says so in one line and exits with its own
// code, instead of Qt's abort and core dump; help and version need no display at all.
#include "ChildProcess.h"
#include "XSession.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <ostream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct Case {
  const char *name;
  std::vector<std::string> display; // the display variables the command is given
  std::string mentions;             // what the message names
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const Case &c, std::ostream *os) {
  *os << c.name;
}

class NoDisplayTest : public ::testing::TestWithParam<Case> {
protected:
  // Each case gets its own empty home, so a preferences file found there later can only come from
  // this case's commands. mkdtemp writes the final name over the X's in place, hence the mutable
  // string.
  void SetUp() override {
    std::string pattern = "/tmp/vistel-nodisplay-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    home = pattern;
    fs::create_directory(home + "/runtime");
    // Qt can warn on stderr about a runtime directory open to other users, and an extra line would
    // fail the one-line check.
    fs::permissions(home + "/runtime", fs::perms::owner_all);
  }
  void TearDown() override { fs::remove_all(home); }

  // Runs the program with a list of variables built from nothing but the fixture's home and the
  // case's own display variables. The test's own DISPLAY or WAYLAND_DISPLAY is never copied into
  // it.
  CommandResult vistel(const std::vector<std::string> &arguments) const {
    std::vector<std::string> argv{XSession::binary("vistel")};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environment{"HOME=" + home, "XDG_RUNTIME_DIR=" + home + "/runtime", "PATH=/usr/bin:/bin",
                                         "OMP_THREAD_LIMIT=1"};
    for (const std::string &variable : GetParam().display) {
      environment.push_back(variable);
    }
    return runCommand(argv, environment);
  }

  std::string home;
};

TEST_P(NoDisplayTest, EveryCommandThatNeedsADisplaySaysWhatIsMissingInOneLine) {
  const std::string output = home + "/shot.png";
  // The empty list is the plain start without arguments; front() must not be called on it, so the
  // label is chosen first.
  for (const std::vector<std::string> &arguments :
       std::vector<std::vector<std::string>>{{}, {"--settings"}, {"capture", "screen", "--output", output}}) {
    const std::string command = arguments.empty() ? "vistel" : "vistel " + arguments.front();
    const CommandResult result = vistel(arguments);
    EXPECT_EQ(result.exitCode, 4) << command << ": " << result.err;
    // The first newline must also be the last character, so "a\n" passes and "a\nb\n" fails. With
    // empty stderr both sides wrap to npos and this check passes; the search for the expected
    // mention below is what rejects silence.
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << command << ": " << result.err;
    EXPECT_NE(result.err.find(GetParam().mentions), std::string::npos) << command << ": " << result.err;
    EXPECT_TRUE(result.out.empty()) << command;
  }
  EXPECT_FALSE(fs::exists(output));
  EXPECT_FALSE(fs::exists(home + "/.config/vistel/preferences.json")) << "nothing starts without a display";

  // These run with the same display variables as the failing commands above, so a success shows
  // that the display is not consulted or not required.
  EXPECT_EQ(vistel({"--version"}).exitCode, 0);
  const CommandResult help = vistel({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("vistel capture"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Displays, NoDisplayTest,
                         ::testing::Values(Case{"NoneSet", {}, "neither WAYLAND_DISPLAY nor DISPLAY is set"},
                                           Case{"XServerGone", {"DISPLAY=:7391"}, "the X display \":7391\""},
                                           Case{"WaylandSocketGone",
                                                {"WAYLAND_DISPLAY=wayland-gone"},
                                                "the Wayland display \"wayland-gone\""},
                                           Case{"BothGone",
                                                {"WAYLAND_DISPLAY=wayland-gone", "DISPLAY=:7391"},
                                                "\"wayland-gone\" (WAYLAND_DISPLAY) or the X display \":7391\""}),
                         [](const ::testing::TestParamInfo<Case> &param) { return std::string(param.param.name); });

} // namespace
