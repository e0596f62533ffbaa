// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The command line end to end: actions handed to the running instance, one-shot
// captures to a file without one, and the messages and exit codes of what goes wrong.
#include "Pictures.h"
#include "VistelReady.h"
#include "XSession.h"

#include <QImage>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// One line, ending in a newline, on stderr and nothing else.
bool oneLine(const std::string &text) {
  // The first newline has to be the last character: "bad\n" passes, while "bad" and "a\nb\n" do
  // not. The empty check comes first because back() on an empty string is undefined.
  return !text.empty() && text.back() == '\n' && text.find('\n') == text.size() - 1;
}

// GoogleTest builds this fixture anew for each test, so every test has its own session and save
// folder. No vistel is started here: a test that needs a running instance starts one itself, and
// the others can check that none answers.
class CommandLineE2ETest : public ::testing::Test {
protected:
  // Static, because it is called while the session member is still being constructed. The monitors
  // lie side by side: x 0 to 319 is the left one, 320 to 639 the right one.
  static XSession::Options options() {
    XSession::Options o;
    o.width = 640;
    o.height = 400;
    o.monitors = {{"*L", 0, 0, 320, 400, true}, {"R", 320, 0, 320, 400, false}};
    return o;
  }

  // Noise makes a shifted or scaled capture differ from the expected cut-out. After the program
  // reports "shown", a 32x32 corner is compared until the pixels are really on the screen, so a
  // capture can't be taken too early.
  void showPicture() {
    picture = noise(640, 400, 5);
    const std::string path = session.directory() + "/noise.png";
    ASSERT_TRUE(picture.save(QString::fromStdString(path)));
    ChildProcess &shown = session.start({XSession::binary("probe_picture"), "--image", path, "--rect", "0,0,640,400"});
    ASSERT_TRUE(shown.waitForOutput("shown"));
    ASSERT_TRUE(waitUntil([&] { return differences(session.grab(0, 0, 32, 32), picture.copy(0, 0, 32, 32)) == 0; }));
  }

  // Runs vistel to its end and hands back its exit code and output. An instance that is to stay
  // goes through session.start instead, as this call would wait for it until the timeout.
  CommandResult vistel(const std::vector<std::string> &arguments) const {
    std::vector<std::string> argv{XSession::binary("vistel")};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return session.run(argv);
  }

  std::string saveFolder() const { return session.home() + "/Pictures/Vistel"; }
  // The error_code overload yields an empty set when the folder does not exist, where the plain
  // one would throw. Names are not filtered, so a stray temporary file counts as well.
  std::set<std::string> saved() const {
    std::set<std::string> names;
    std::error_code error;
    for (const auto &entry : fs::directory_iterator(saveFolder(), error)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  XSession session{options()};
  QImage picture;
};

TEST_F(CommandLineE2ETest, AnActionWordTriggersTheRunningInstanceWhichStays) {
  showPicture();
  ChildProcess &running = session.start({XSession::binary("vistel")});
  ASSERT_TRUE(waitForVistel(session)) << running.stderrText();

  ASSERT_TRUE(session.mouseMove(500, 200)); // the right monitor
  const CommandResult said = vistel({"screen"});
  EXPECT_EQ(said.exitCode, 0) << said.err;
  std::set<std::string> names;
  // The command's exit code says nothing of the file yet, as the running instance does the saving.
  // The lambda keeps the last listing in `names`, which the next line reads.
  ASSERT_TRUE(waitUntil([&] { return (names = saved()).size() == 1; })) << running.stderrText();
  const std::string file = saveFolder() + "/" + *names.begin();
  // The comparison is polled too, so a file that is listed before its content is complete does not
  // fail the test.
  EXPECT_TRUE(waitUntil([&] { return differences(loaded(file), picture.copy(320, 0, 320, 400)) == 0; }));

  // A one-shot capture beside it neither replaces nor disturbs the running instance.
  const std::string output = session.directory() + "/beside.png";
  EXPECT_EQ(vistel({"capture", "screen", "--output", output}).exitCode, 0);
  EXPECT_TRUE(fs::exists(output));
  EXPECT_TRUE(running.running());
  EXPECT_TRUE(vistelAnswers(session));
  // The one-shot capture went to the session's directory, so the save folder must still hold just
  // the file of the first action.
  EXPECT_EQ(saved().size(), 1U);
}

// On a full disk the command says so in one line and fails; the file it was to replace stays.
TEST_F(CommandLineE2ETest, AOneShotCaptureOnAFullDiskFailsAndLeavesTheOldFile) {
  showPicture();
  const std::string disk = session.directory() + "/full";
  std::filesystem::create_directory(disk);
  // Mounting needs privileges the tests may not have; the test is then skipped rather than failed.
  if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=256k") != 0) {
    GTEST_SKIP() << "a small tmpfs cannot be mounted here (" << std::strerror(errno) << ")";
  }
  // Written before the filler, while there is still room. The braces close the stream, which puts
  // the text on the disk.
  const std::string target = disk + "/x.png";
  { std::ofstream(target) << "the old picture"; }
  {
    // Flushing after each chunk makes a full disk show at once and end the loop. 256 KiB hold at
    // most 64 chunks of 4096 bytes.
    std::ofstream filler(disk + "/filler");
    const std::string chunk(4096, 'f');
    while (filler << chunk && filler.flush()) {
    }
  }
  const CommandResult result = vistel({"capture", "area", "--rect", "0,0,20,20", "--output", target});
  // The old file and the number of entries are read before the unmount, which takes the content of
  // the tmpfs away. The checks follow once the folder is an ordinary one again.
  const std::string old = readFile(target);
  size_t entries = 0;
  for ([[maybe_unused]] const auto &entry : std::filesystem::directory_iterator(disk)) {
    ++entries;
  }
  ::umount2(disk.c_str(), MNT_DETACH);
  EXPECT_NE(result.exitCode, 0);
  EXPECT_NE(result.err.find("No space left on device"), std::string::npos) << result.err;
  EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
  EXPECT_EQ(old, "the old picture");
  // A temporary file left behind by the failed write would make this three.
  EXPECT_EQ(entries, 2U) << "the old picture and the filler, nothing left over";
}

TEST_F(CommandLineE2ETest, OneShotCapturesArePixelExactWithoutAnInstance) {
  showPicture();
  struct Case {
    std::vector<std::string> arguments;
    QRect expected;
  };
  // The pointer rests on the right monitor for "screen".
  ASSERT_TRUE(session.mouseMove(400, 100));
  const std::string folder = session.directory();
  // In each case the output path comes last, since the loop finds the file through
  // arguments.back(). Both spellings of the option are covered, "--rect X" and "--rect=X", with
  // one rectangle on either monitor.
  const Case cases[] = {
      {{"capture", "area", "--rect", "30,40,200,120", "--output", folder + "/left.png"}, {30, 40, 200, 120}},
      {{"capture", "area", "--rect=400,250,64,100", "--output", folder + "/right.png"}, {400, 250, 64, 100}},
      {{"capture", "screen", "--output", folder + "/screen.png"}, {320, 0, 320, 400}},
  };
  for (const Case &c : cases) {
    const CommandResult result = vistel(c.arguments);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(differences(loaded(c.arguments.back()), picture.copy(c.expected)), 0) << c.arguments.back();
  }
  // Writing again replaces the file whole.
  EXPECT_EQ(vistel({"capture", "area", "--rect", "0,0,10,10", "--output", folder + "/left.png"}).exitCode, 0);
  // The earlier left.png was 200x120, so this smaller picture also shows that nothing of the old
  // file remains.
  EXPECT_EQ(differences(loaded(folder + "/left.png"), picture.copy(0, 0, 10, 10)), 0);

  // JPEG by option or by name: a JPEG file of the right size, close to the picture's
  // colours (a flat area, so the compression leaves them nearly as they are).
  const std::string flat = session.directory() + "/flat.png";
  QImage quadrants(640, 400, QImage::Format_RGB32);
  quadrants.fill(QColor(200, 40, 90));
  ASSERT_TRUE(quadrants.save(QString::fromStdString(flat)));
  ChildProcess &above = session.start({XSession::binary("probe_picture"), "--image", flat, "--rect", "0,0,640,400"});
  ASSERT_TRUE(above.waitForOutput("shown"));
  // The flat picture has to cover the noise before the captures start; one pixel tells, as the
  // whole window has one colour.
  ASSERT_TRUE(waitUntil([&] { return session.grab(5, 5, 1, 1).pixel(0, 0) == QColor(200, 40, 90).rgb(); }));
  for (const std::vector<std::string> &arguments :
       {std::vector<std::string>{"capture", "area", "--rect", "10,10,100,60", "--format", "jpeg", "--output",
                                 folder + "/by-option.png"},
        std::vector<std::string>{"capture", "area", "--rect", "10,10,100,60", "--output", folder + "/by-name.jpg"}}) {
    const CommandResult result = vistel(arguments);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    const std::string bytes = readFile(arguments.back());
    ASSERT_GT(bytes.size(), 3U);
    // JPEG data starts with these three bytes. The content is checked because by-option.png has a
    // PNG name, and the option must win over it.
    EXPECT_EQ(bytes.substr(0, 3), std::string("\xff\xd8\xff")) << arguments.back();
    const QImage image = loaded(arguments.back());
    EXPECT_EQ(image.size(), QSize(100, 60));
    // The middle of the 100x60 picture. Lossy compression may move a channel slightly: red may be
    // anything from 194 to 206.
    const QColor middle = image.pixelColor(50, 30);
    EXPECT_NEAR(middle.red(), 200, 6);
    EXPECT_NEAR(middle.green(), 40, 6);
    EXPECT_NEAR(middle.blue(), 90, 6);
  }
}

// The processes whose environment holds `entry` ("NAME=value"): what a command left running.
std::vector<std::string> processesWith(const std::string &entry) {
  std::vector<std::string> found;
  std::error_code error;
  for (const auto &process : fs::directory_iterator("/proc", error)) {
    const std::string environment = readFile(process.path().string() + "/environ");
    // Entries in environ are separated by NUL bytes, so the match needs one after the entry and
    // either one before it or the start of the file. "MARK=7-a" is thus not found in
    // "MARK=7-area". The NUL is built with a count because a "\0" literal would convert to an
    // empty string.
    if (environment.find(std::string(1, '\0') + entry + '\0') != std::string::npos ||
        environment.rfind(entry + '\0', 0) == 0) {
      found.push_back(process.path().filename().string() + " " + readFile(process.path().string() + "/comm"));
    }
  }
  return found;
}

TEST_F(CommandLineE2ETest, OneShotCommandsNeitherUseNorStartASessionBus) {
  // Qt's accessibility bridge and, from Qt 6.5, its portal settings connect to the session
  // bus; where none runs, that launches a bus daemon and portals that outlive the command,
  // and a bus that never answers holds it up. A listening socket stands in for such a bus.
  const std::string bus = session.directory() + "/bus";
  // Non-blocking, so the accept further down returns at once when nobody has connected.
  // Close-on-exec keeps the programs started here from inheriting the listener.
  const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  ASSERT_GE(listener, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // Strictly less leaves room for the terminating NUL, which the zeroed address already holds, as
  // memcpy copies only the characters.
  ASSERT_LT(bus.size(), sizeof(address.sun_path));
  std::memcpy(address.sun_path, bus.c_str(), bus.size());
  ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr *>(&address), sizeof(address)), 0);
  // The kernel completes connections to a listening socket by itself. A client therefore connects
  // and then waits for an answer that does not come.
  ASSERT_EQ(listen(listener, 4), 0);

  const std::string file = session.directory() + "/no-bus.png";
  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
  };
  const Case cases[] = {
      {{"capture", "screen", "--output", file}, 0},
      {{"capture", "area", "--rect", "10,10,100,60", "--output", file}, 0},
      {{"search", "invoice"}, 5}, // no index yet: it cannot search
      {{"shortcuts", "--print", "sway"}, 0},
      {{"screen"}, 3}, // handed to a running instance; none runs
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.arguments.front() + " " + c.arguments[1]);
    // Removes the previous case's file, which would otherwise satisfy the existence check below.
    fs::remove(file);
    for (const bool busAnswersNot : {true, false}) {
      const std::string mark = "VISTEL_E2E_MARK=" + std::to_string(getpid()) + "-" + c.arguments[1];
      // `env -u` drops the address the session may have set, and an assignment after it can set
      // another. The mark is inherited by whatever the command starts, which is how leftovers are
      // recognised.
      std::vector<std::string> argv{"env", "-u", "DBUS_SESSION_BUS_ADDRESS", mark};
      if (busAnswersNot) {
        argv.push_back("DBUS_SESSION_BUS_ADDRESS=unix:path=" + bus);
      }
      argv.push_back(XSession::binary("vistel"));
      argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
      // The short timeout turns a command held up by the silent bus into a wrong exit code.
      const CommandResult result = session.run(argv, std::chrono::seconds(10));
      EXPECT_EQ(result.exitCode, c.exitCode) << (busAnswersNot ? "silent bus: " : "no bus: ") << result.err;
      EXPECT_EQ(result.err.find("dbus"), std::string::npos) << result.err;
      const std::vector<std::string> left = processesWith(mark);
      // The message is evaluated only when the check fails, so front() is not called on an empty
      // list.
      EXPECT_TRUE(left.empty()) << "left running: " << left.front();
    }
    if (c.arguments.front() == "capture") {
      EXPECT_TRUE(fs::exists(file));
    }
    // With no connection waiting this returns -1, which is the result wanted here.
    const int connection = accept(listener, nullptr, nullptr);
    EXPECT_LT(connection, 0) << "the command connected to the session bus";
    if (connection >= 0) {
      close(connection);
    }
  }
  close(listener);
}

TEST_F(CommandLineE2ETest, WhatGoesWrongIsOneLineAndAnExitCode) {
  const std::string folder = session.directory();
  fs::create_directories(folder + "/a-folder");
  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
    std::string said;
  };
  // Exit code 3 means no running instance, 1 a capture that failed and 2 arguments that make no
  // sense. The rectangle at 600 with width 100 would end at 700, beyond the 640 pixels; one of
  // width 0 is refused as an argument. "sceen" is misspelt on purpose: "screen" would be a valid
  // action and end with 3.
  const Case cases[] = {
      {{"area"}, 3, "Vistel is not running; start it first with `vistel` (no arguments)."},
      {{"capture", "screen", "--output", folder + "/missing/shot.png"},
       1,
       "could not write " + folder + "/missing/shot.png"},
      {{"capture", "screen", "--output", folder + "/a-folder"}, 1, "could not write " + folder + "/a-folder"},
      {{"capture", "area", "--rect", "600,0,100,100", "--output", folder + "/x.png"},
       1,
       "the rectangle is not inside one screen"},
      {{"capture", "area", "--rect", "0,0,0,10", "--output", folder + "/x.png"}, 2, "bad rectangle: 0,0,0,10"},
      {{"sceen"}, 2, "unknown argument: sceen"},
  };
  for (const Case &c : cases) {
    const CommandResult result = vistel(c.arguments);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.arguments.front() << ": " << result.err;
    // The expected text may be just a part of the message; the next check makes sure nothing but
    // that one line was printed.
    EXPECT_NE(result.err.find(c.said), std::string::npos) << result.err;
    EXPECT_TRUE(oneLine(result.err)) << result.err;
  }
  EXPECT_FALSE(fs::exists(folder + "/x.png"));
  EXPECT_TRUE(fs::is_directory(folder + "/a-folder"));
  // The failed capture must neither replace the folder nor leave a file inside it.
  EXPECT_TRUE(fs::is_empty(folder + "/a-folder"));
  // No instance was started by any of them.
  EXPECT_FALSE(vistelAnswers(session));

  const CommandResult version = vistel({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  // rfind with position 0 looks only at the start, so this is a prefix test.
  EXPECT_EQ(version.out.rfind("vistel ", 0), 0U) << version.out;
  const CommandResult help = vistel({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("vistel capture area --rect X,Y,W,H --output FILE"), std::string::npos);
}

// What a bug report needs: the way each concern goes on this desktop, with no instance.
TEST_F(CommandLineE2ETest, AboutDesktopTellsTheWayOfEachConcern) {
  const CommandResult said = vistel({"--about-desktop"});
  EXPECT_EQ(said.exitCode, 0) << said.err;
  EXPECT_EQ(said.out.rfind("vistel ", 0), 0U) << said.out;
  EXPECT_NE(said.out.find("\nX11"), std::string::npos) << said.out;
  // The leading "; " and the closing newline tie the list to the end of its line, so a further
  // concern added after it would fail here.
  EXPECT_NE(said.out.find("; capture: X11 (MIT-SHM); shortcuts: X11 key grabs; windows: EWMH; pointer: X11; card "
                          "and toast: windows\n"),
            std::string::npos)
      << said.out;
  EXPECT_FALSE(vistelAnswers(session));
}

} // namespace
