// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ChildProcess.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

// What every desktop a test starts has in common: a private folder with a home, a runtime
// folder and the logs; the programs started in it, ended with it, each with its output in a
// log; and, when the test runs as root, the unprivileged user that runs those programs. The
// folder is removed after a passing test and kept after a failing one.
class TestSession {
public:
  TestSession(const TestSession &) = delete;
  TestSession &operator=(const TestSession &) = delete;

  // A program built with the project (build/bin/NAME): vistel, a probe or a tool.
  static std::string binary(const std::string &name);

  const std::string &directory() const { return directory_; }
  const std::string &home() const { return home_; }
  std::string configHome() const { return home_ + "/.config"; }
  std::string dataHome() const { return home_ + "/.local/share"; }
  std::string runtimeDir() const { return directory_ + "/runtime"; }
  // A file in the session's folder that the session's programs may write.
  std::string file(const std::string &name) const { return directory_ + "/" + name; }

  // The environment programs get, with "NAME=value" entries that replace the session's own.
  std::vector<std::string> environment(const std::vector<std::string> &extra = {}) const;
  // Starts a program (a path, or a name found on PATH) as the session's user.
  ChildProcess &start(const std::vector<std::string> &argv, const std::vector<std::string> &extraEnvironment = {});
  // Ends a program start() began.
  void stop(ChildProcess &process);
  // Runs a short command as the session's user, to its end.
  CommandResult run(const std::vector<std::string> &argv,
                    std::chrono::milliseconds timeout = std::chrono::seconds(20)) const;
  // Hands what the test wrote below `path` to the session's user.
  void handOver(const std::string &path) const;

protected:
  struct Folders {
    const char *prefix;         // "/tmp/vistel-sway-"
    bool launchedBefore = true; // Vistel has run here before: no welcome window
  };
  // Makes the folders; with `asTestUser` (and root) they belong to the test user.
  TestSession(const Folders &folders, bool asTestUser);
  ~TestSession();

  // The session's own entries: home, the XDG folders and the runtime folder.
  std::vector<std::string> baseEnvironment() const;
  std::vector<std::string> asUser(const std::vector<std::string> &argv) const;
  std::string logPath(const std::string &name, const char *suffix);
  // The programs start() began and that still run, oldest first; ends them, newest first.
  const std::vector<std::unique_ptr<ChildProcess>> &programs() const { return processes_; }
  void endPrograms();
  // Removes the folder unless the test failed.
  void removeFolder(bool failed);
  // Whether the current test, or its suite so far, failed: the folder is kept then.
  static bool testFailed();
  // The end of a log, for a failure's message.
  static std::string tail(const std::string &text, size_t size = 4000);

  std::string directory_;
  std::string home_;
  std::vector<std::string> environment_;
  std::optional<std::pair<uid_t, gid_t>> user_;

private:
  std::vector<std::unique_ptr<ChildProcess>> processes_;
  int logCounter_ = 0;
};
