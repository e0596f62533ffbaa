// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TestSession.h"

#include "TestUser.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <stdexcept>
#include <unistd.h>

namespace fs = std::filesystem;

// Lays out a private folder tree and runs programs inside it with an environment built for the
// session. Derived sessions fill environment_, which start() and run() then hand to each program,
// wrapped for the test user when there is one. Programs from start() are kept in a list until
// stop() or endPrograms(); those from run() are not. Removing the folder is left to the derived
// class, which knows whether the test failed.
TestSession::TestSession(const Folders &folders, bool asTestUser) {
  std::string pattern = std::string(folders.prefix) + "XXXXXX";
  // mkdtemp writes the real name over the six X's, so it needs a buffer it may change, and
  // `pattern` is the folder's path afterwards.
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error(std::string("mkdtemp failed: ") + std::strerror(errno));
  }
  directory_ = pattern;
  home_ = directory_ + "/home";
  // Only root can switch users. Otherwise user_ stays empty, asUser() returns the command
  // unchanged and handOver() does nothing.
  if (asTestUser && geteuid() == 0) {
    user_ = TestUser::ids();
  }
  for (const std::string &folder : {home_, configHome(), configHome() + "/vistel", dataHome(), home_ + "/.cache",
                                    home_ + "/.local/state", runtimeDir(), directory_ + "/logs"}) {
    fs::create_directories(folder);
    // The runtime folder must be open to its owner alone, as XDG_RUNTIME_DIR requires; the others
    // get the same.
    fs::permissions(folder, fs::perms::owner_all);
  }
  if (folders.launchedBefore) {
    std::ofstream(configHome() + "/vistel/preferences.json") << R"({"didLaunchBefore": true})";
  }
  // Last, so that it covers everything made above. Files the test writes later as root need a
  // handOver() of their own.
  handOver(directory_);
}

TestSession::~TestSession() {
  // Does nothing when the derived destructor has already emptied the list.
  endPrograms();
}

std::string TestSession::binary(const std::string &name) {
  return std::string(VISTEL_BIN_DIR) + "/" + name;
}

// Starts from nothing but PATH, so the display and settings of the desktop the tests run on do not
// reach the programs.
std::vector<std::string> TestSession::baseEnvironment() const {
  const char *path = std::getenv("PATH");
  return {"PATH=" + std::string(path != nullptr ? path : "/usr/bin:/bin"),
          "HOME=" + home_,
          "XDG_CONFIG_HOME=" + configHome(),
          "XDG_DATA_HOME=" + dataHome(),
          "XDG_CACHE_HOME=" + home_ + "/.cache",
          "XDG_STATE_HOME=" + home_ + "/.local/state",
          "XDG_RUNTIME_DIR=" + runtimeDir(),
          "LANG=C.UTF-8"};
}

std::vector<std::string> TestSession::environment(const std::vector<std::string> &extra) const {
  // An override replaces the session's entry: with both, programs would read the first.
  const auto overridden = [&](const std::string &entry) {
    // The name keeps its "=": "HOME=/a" gives "HOME=", which does not match an entry like
    // "HOMEPAGE=x".
    const std::string name = entry.substr(0, entry.find('=') + 1);
    return std::any_of(extra.begin(), extra.end(), [&](const std::string &e) { return e.rfind(name, 0) == 0; });
  };
  std::vector<std::string> result;
  std::copy_if(environment_.begin(), environment_.end(), std::back_inserter(result),
               [&](const std::string &entry) { return !overridden(entry); });
  result.insert(result.end(), extra.begin(), extra.end());
  return result;
}

std::vector<std::string> TestSession::asUser(const std::vector<std::string> &argv) const {
  return user_ ? TestUser::wrap(*user_, argv) : argv;
}

// Each call takes a new number, so a program started twice gets separate logs: first "1-sway.out",
// then "2-sway.err".
std::string TestSession::logPath(const std::string &name, const char *suffix) {
  return directory_ + "/logs/" + std::to_string(++logCounter_) + "-" + name + suffix;
}

void TestSession::handOver(const std::string &path) const {
  if (user_) {
    TestUser::handOver(*user_, path);
  }
}

ChildProcess &TestSession::start(const std::vector<std::string> &argv,
                                 const std::vector<std::string> &extraEnvironment) {
  if (argv.empty()) {
    throw std::invalid_argument("start needs a program");
  }
  // Without a slash, npos + 1 wraps to 0 and the whole name is kept; "/usr/bin/foot" gives "foot".
  const std::string program = argv.front().substr(argv.front().find_last_of('/') + 1);
  ChildProcess::Options options;
  options.argv = asUser(argv);
  options.environment = environment(extraEnvironment);
  options.stdoutPath = logPath(program, ".out");
  options.stderrPath = logPath(program, ".err");
  options.workingDirectory = home_;
  // Held by pointer, so the returned reference survives growth of the list. It ends with stop() or
  // endPrograms().
  processes_.push_back(std::make_unique<ChildProcess>(options));
  return *processes_.back();
}

void TestSession::stop(ChildProcess &process) {
  // Found by address; a process this list does not hold is left alone. After the erase the
  // caller's reference is dead.
  const auto entry = std::find_if(processes_.begin(), processes_.end(),
                                  [&process](const auto &started) { return started.get() == &process; });
  if (entry != processes_.end()) {
    (*entry)->end();
    processes_.erase(entry);
  }
}

CommandResult TestSession::run(const std::vector<std::string> &argv, std::chrono::milliseconds timeout) const {
  return runCommand(asUser(argv), environment_, timeout);
}

void TestSession::endPrograms() {
  while (!processes_.empty()) {
    processes_.back()->end();
    processes_.pop_back();
  }
}

void TestSession::removeFolder(bool failed) {
  if (!failed && !directory_.empty()) {
    std::error_code ignored;
    fs::remove_all(directory_, ignored);
    // An empty path marks the folder as gone, so a second call does nothing.
    directory_.clear();
  }
}

bool TestSession::testFailed() {
  const ::testing::TestSuite *suite = ::testing::UnitTest::GetInstance()->current_test_suite();
  // The suite counts too, for a session shared by several tests; it is null when no suite is
  // running.
  return ::testing::Test::HasFailure() || (suite != nullptr && suite->Failed());
}

std::string TestSession::tail(const std::string &text, size_t size) {
  // With the default size, a text of 5000 bytes loses its first 1000 and gains a leading "…".
  return text.size() <= size ? text : "…" + text.substr(text.size() - size);
}
