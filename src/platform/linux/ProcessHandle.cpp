// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/linux/ProcessHandle.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <poll.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace {

QString procPath(int64_t pid, const char *entry) {
  return QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(entry));
}

// The "Uid:" line of /proc/PID/status: real, effective, saved, file system.
bool runsAsUser(int64_t pid, uid_t uid) {
  QFile status(procPath(pid, "status"));
  if (!status.open(QIODevice::ReadOnly)) {
    // An unreadable status file, as after the process has gone, counts as not this user's.
    return false;
  }
  for (const QByteArray &line : status.readAll().split('\n')) {
    if (line.startsWith("Uid:")) {
      // simplified turns the tabs into single spaces, so "Uid:", 1000, 1000, 1000, 1000 yields
      // four entries. The first two, real and effective, must both match.
      const QList<QByteArray> ids = line.mid(4).simplified().split(' ');
      return ids.size() >= 2 && ids[0].toULongLong() == uid && ids[1].toULongLong() == uid;
    }
  }
  return false;
}

// State letter of /proc/PID/stat; a zombie has ended.
bool isZombieOrGone(int64_t pid) {
  QFile stat(procPath(pid, "stat"));
  if (!stat.open(QIODevice::ReadOnly)) {
    return true;
  }
  const QByteArray text = stat.readAll();
  // The program name stands in parentheses and may itself hold spaces or a ")", so the last one is
  // searched for. In "42 (a b) S 1" it is at index 7 and the state letter at 9.
  const qsizetype close = text.lastIndexOf(')');
  if (close < 0 || close + 2 >= text.size()) {
    return true;
  }
  const char state = text.at(close + 2);
  return state == 'Z' || state == 'X';
}

} // namespace

ProcessHandle::ProcessHandle(int64_t processIdentifier) : pid_(processIdentifier) {
  if (pid_ > 0) {
    // On failure the call gives -1, for example on a kernel without it, and the other methods then
    // fall back to the plain process id.
    pidfd_ = static_cast<int>(::syscall(SYS_pidfd_open, static_cast<pid_t>(pid_), 0U));
  }
}

ProcessHandle::~ProcessHandle() {
  if (pidfd_ >= 0) {
    ::close(pidfd_);
  }
}

QString ProcessHandle::executableNameOf(int64_t processIdentifier) {
  QString target = QFile::symLinkTarget(procPath(processIdentifier, "exe"));
  // Linux adds this suffix to the link's target once the program file was removed or replaced.
  // Without cutting it off, the name would no longer match.
  const QString deleted = QStringLiteral(" (deleted)");
  if (target.endsWith(deleted)) {
    target.chop(deleted.size());
  }
  return target.isEmpty() ? QString() : QFileInfo(target).fileName();
}

QString ProcessHandle::ownExecutableName() {
  return executableNameOf(getpid());
}

bool ProcessHandle::isThisUsersProgram(const QString &executableName) const {
  // An empty name is refused here because executableNameOf also gives an empty one when it cannot
  // read the link, and the two would compare equal.
  if (pid_ <= 0 || executableName.isEmpty() || hasEnded()) {
    return false;
  }
  const bool matches = runsAsUser(pid_, getuid()) && executableNameOf(pid_) == executableName;
  // Still the same process: while it has not ended, its id cannot have been reused.
  return matches && !hasEnded();
}

bool ProcessHandle::hasEnded() const {
  if (pidfd_ >= 0) {
    // The descriptor becomes readable when the process ends; a timeout of 0 only looks and does
    // not wait.
    pollfd fd{pidfd_, POLLIN, 0};
    return ::poll(&fd, 1, 0) > 0;
  }
  return pid_ <= 0 || isZombieOrGone(pid_);
}

bool ProcessHandle::waitForExit(int timeoutMs) const {
  if (pidfd_ >= 0) {
    pollfd fd{pidfd_, POLLIN, 0};
    int result = 0;
    // A signal that interrupts the wait says nothing about the process, so poll is called again. A
    // result of 0 means the time ran out.
    do {
      result = ::poll(&fd, 1, timeoutMs);
    } while (result < 0 && errno == EINTR);
    return result > 0;
  }
  // Without process descriptors: look again every few milliseconds.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  // The process is looked at before the clock, so one that has already ended gives true even with
  // a timeout of 0.
  while (!hasEnded()) {
    if (std::chrono::steady_clock::now() >= deadline) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

bool ProcessHandle::sendSignal(int signalNumber) const {
  if (pidfd_ >= 0) {
    return ::syscall(SYS_pidfd_send_signal, pidfd_, signalNumber, nullptr, 0U) == 0;
  }
  // kill takes 0 and negative ids as groups of processes, so only a positive id may reach it.
  return pid_ > 0 && ::kill(static_cast<pid_t>(pid_), signalNumber) == 0;
}
