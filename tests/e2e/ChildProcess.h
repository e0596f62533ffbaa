// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

// One program started by a test, with its stdout and stderr captured to files. It is
// ended by its pid (SIGTERM, then SIGKILL) when the object goes away, and dies with the
// test process if that one crashes.
class ChildProcess {
public:
  struct Options {
    std::vector<std::string> argv;
    std::vector<std::string> environment; // "NAME=value", the whole environment
    std::string stdoutPath;
    std::string stderrPath;
    std::string workingDirectory;
    // A descriptor the child keeps open under the same number (e.g. Xvfb's -displayfd).
    int inheritedFd = -1;
  };

  explicit ChildProcess(Options options);
  ~ChildProcess();
  ChildProcess(const ChildProcess &) = delete;
  ChildProcess &operator=(const ChildProcess &) = delete;

  pid_t pid() const { return pid_; }
  const std::string &name() const { return name_; }
  bool running();
  // Exit code, or 128 + signal number when a signal ended it; none while it runs.
  std::optional<int> exitCode();
  void signal(int signalNumber) const;
  // Polls until the process has ended; its exit code, or none at the deadline.
  std::optional<int> waitForExit(std::chrono::milliseconds timeout);
  // SIGTERM, a short grace period, then SIGKILL; always reaps.
  void end();

  std::string stdoutText() const;
  std::string stderrText() const;
  // Polls stdout and stderr until `text` shows up in either; false at the deadline.
  bool waitForOutput(const std::string &text, std::chrono::milliseconds timeout = std::chrono::seconds(20)) const;
  const std::string &stdoutPath() const { return options_.stdoutPath; }
  const std::string &stderrPath() const { return options_.stderrPath; }

private:
  void reap(bool block);

  Options options_;
  std::string name_;
  pid_t pid_ = -1;
  std::optional<int> exitCode_;
};

// A short command run to completion (xdotool, xclip, xrandr, …).
struct CommandResult {
  int exitCode = -1; // -1 when it timed out or could not start
  std::string out;
  std::string err;
  bool ok() const { return exitCode == 0; }
};

CommandResult runCommand(const std::vector<std::string> &argv, const std::vector<std::string> &environment,
                         std::chrono::milliseconds timeout = std::chrono::seconds(20));

std::string readFile(const std::string &path);
// How often `needle` occurs in `text`, overlaps included.
size_t occurrences(const std::string &text, const std::string &needle);
