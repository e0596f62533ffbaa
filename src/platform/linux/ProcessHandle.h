// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <cstdint>

// One process, pinned by a process file descriptor where the kernel offers one, so
// that a signal never reaches another process that got the same id later.
class ProcessHandle {
public:
  explicit ProcessHandle(int64_t processIdentifier);
  ~ProcessHandle();
  ProcessHandle(const ProcessHandle &) = delete;
  ProcessHandle &operator=(const ProcessHandle &) = delete;

  // The process runs as this user (real and effective id) and its program file is
  // named `executableName` (a program replaced on disk since it started counts too).
  bool isThisUsersProgram(const QString &executableName) const;
  bool hasEnded() const;
  // Waits until the process has ended; false when it still runs after `timeoutMs`.
  bool waitForExit(int timeoutMs) const;
  bool sendSignal(int signalNumber) const;

  // The file name of this process's own program.
  static QString ownExecutableName();

private:
  static QString executableNameOf(int64_t processIdentifier);

  int64_t pid_;
  int pidfd_ = -1;
};
