// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ChildProcess.h"

#include "WaitUntil.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The argv and envp arrays are built before fork: the child only calls
// async-signal-safe functions.
struct ExecArrays {
  // Stores pointers into the caller's strings without copying them, so both vectors must outlive
  // this object and stay unchanged until exec. The null entries end the arrays, as exec requires.
  explicit ExecArrays(const std::vector<std::string> &argv, const std::vector<std::string> &environment) {
    for (const std::string &arg : argv) {
      args.push_back(const_cast<char *>(arg.c_str()));
    }
    args.push_back(nullptr);
    for (const std::string &entry : environment) {
      env.push_back(const_cast<char *>(entry.c_str()));
    }
    env.push_back(nullptr);
  }
  std::vector<char *> args;
  std::vector<char *> env;
};

[[noreturn]] void execInChild(const ExecArrays &arrays, pid_t parent) {
  // The death signal survives exec and so also covers the started program.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  // If the parent died before prctl took effect, no signal would ever come. The child has then
  // been given a new parent, which this comparison detects.
  if (getppid() != parent) {
    _exit(127);
  }
  execvpe(arrays.args[0], arrays.args.data(), arrays.env.data());
  const char message[] = "exec failed\n";
  [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, message, sizeof message - 1);
  // Reached only when exec fails. _exit skips the exit handlers and stdio buffers copied from the
  // test process, which would otherwise run or be flushed twice.
  _exit(127);
}

int openOrThrow(const std::string &path, int flags) {
  const int fd = open(path.c_str(), flags | O_CLOEXEC, 0600);
  if (fd < 0) {
    throw std::runtime_error("cannot open " + path + ": " + std::strerror(errno));
  }
  return fd;
}

// Folds both ways of ending into one number, as shells do: exit(3) gives 3, and death by SIGKILL
// gives 128 + 9 = 137.
int decodeStatus(int status) {
  if (WIFEXITED(status)) {
    return WEXITSTATUS(status);
  }
  if (WIFSIGNALED(status)) {
    return 128 + WTERMSIG(status);
  }
  return -1;
}

} // namespace

ChildProcess::ChildProcess(Options options) : options_(std::move(options)) {
  if (options_.argv.empty()) {
    throw std::invalid_argument("ChildProcess needs a program");
  }
  const std::string &program = options_.argv.front();
  // With no slash, find_last_of returns npos and adding 1 wraps to 0, so the whole string is the
  // name.
  name_ = program.substr(program.find_last_of('/') + 1);
  // Built from the member, not the moved-from parameter, so that the pointers stay valid through
  // the fork.
  const ExecArrays arrays(options_.argv, options_.environment);
  const int in = openOrThrow("/dev/null", O_RDONLY);
  const int out = openOrThrow(options_.stdoutPath, O_WRONLY | O_CREAT | O_TRUNC);
  const int err = openOrThrow(options_.stderrPath, O_WRONLY | O_CREAT | O_TRUNC);
  const pid_t parent = getpid();
  pid_ = fork();
  if (pid_ == 0) {
    // The originals are close-on-exec, but dup2 clears that flag on the copies, so the program
    // gets just the three standard streams from here.
    dup2(in, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    if (options_.inheritedFd >= 0) {
      // Clearing the close-on-exec flag lets this one descriptor survive exec under its own
      // number.
      fcntl(options_.inheritedFd, F_SETFD, 0);
    }
    // The output files were opened before this point, so relative output paths refer to the test's
    // directory and not to the new one.
    if (!options_.workingDirectory.empty() && chdir(options_.workingDirectory.c_str()) != 0) {
      _exit(127);
    }
    execInChild(arrays, parent);
  }
  close(in);
  close(out);
  close(err);
  if (pid_ < 0) {
    throw std::runtime_error("fork failed for " + program);
  }
}

ChildProcess::~ChildProcess() {
  end();
}

// Stores the exit code once and then never waits again, since the pid may be reused after a
// successful waitpid. With block false it returns at once if the child still runs.
void ChildProcess::reap(bool block) {
  if (exitCode_ || pid_ <= 0) {
    return;
  }
  int status = 0;
  pid_t result = 0;
  do {
    result = waitpid(pid_, &status, block ? 0 : WNOHANG);
  } while (result < 0 && errno == EINTR);
  if (result == pid_) {
    exitCode_ = decodeStatus(status);
  } else if (result < 0) {
    exitCode_ = -1; // not our child any more: nothing left to wait for
  }
}

bool ChildProcess::running() {
  reap(false);
  return !exitCode_;
}

std::optional<int> ChildProcess::exitCode() {
  reap(false);
  return exitCode_;
}

void ChildProcess::signal(int signalNumber) const {
  // Until it is reaped, an ended child remains a zombie and keeps its pid, so the signal cannot
  // reach an unrelated process.
  if (!exitCode_ && pid_ > 0) {
    kill(pid_, signalNumber);
  }
}

std::optional<int> ChildProcess::waitForExit(std::chrono::milliseconds timeout) {
  waitUntil([this] { return !running(); }, timeout);
  // The last running() call in the poll has stored the code if the process ended; otherwise this
  // is still empty.
  return exitCode_;
}

void ChildProcess::end() {
  if (!running()) {
    return;
  }
  signal(SIGTERM);
  if (!waitForExit(std::chrono::seconds(3))) {
    signal(SIGKILL);
    // SIGKILL cannot be caught or ignored, so a wait without a deadline is acceptable here.
    reap(true);
  }
}

std::string ChildProcess::stdoutText() const {
  return readFile(options_.stdoutPath);
}
std::string ChildProcess::stderrText() const {
  return readFile(options_.stderrPath);
}

bool ChildProcess::waitForOutput(const std::string &text, std::chrono::milliseconds timeout) const {
  return waitUntil(
      [&] { return stdoutText().find(text) != std::string::npos || stderrText().find(text) != std::string::npos; },
      timeout);
}

// A file that cannot be opened reads as an empty string, so callers cannot tell it from an empty
// file.
std::string readFile(const std::string &path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

CommandResult runCommand(const std::vector<std::string> &argv, const std::vector<std::string> &environment,
                         std::chrono::milliseconds timeout) {
  CommandResult result;
  std::array<int, 2> outPipe{};
  std::array<int, 2> errPipe{};
  if (argv.empty() || pipe2(outPipe.data(), O_CLOEXEC) != 0) {
    return result;
  }
  if (pipe2(errPipe.data(), O_CLOEXEC) != 0) {
    close(outPipe[0]);
    close(outPipe[1]);
    return result;
  }
  const ExecArrays arrays(argv, environment);
  const int in = open("/dev/null", O_RDONLY | O_CLOEXEC);
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(in, STDIN_FILENO);
    dup2(outPipe[1], STDOUT_FILENO);
    dup2(errPipe[1], STDERR_FILENO);
    execInChild(arrays, parent);
  }
  close(in);
  // The parent must drop its write ends, or the pipes would never reach end of file and the loop
  // below would run until the timeout.
  close(outPipe[1]);
  close(errPipe[1]);

  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // Both pipes are drained together; reading one to its end first could block a child that has
  // filled the other.
  std::array<pollfd, 2> fds{{{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}}};
  std::array<std::string *, 2> sinks{&result.out, &result.err};
  bool timedOut = false;
  while (pid > 0 && (fds[0].fd >= 0 || fds[1].fd >= 0)) {
    // Recomputed each round, so the timeout limits the whole reading phase and not each single
    // poll.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      timedOut = true;
      break;
    }
    if (poll(fds.data(), fds.size(), static_cast<int>(left.count())) < 0 && errno != EINTR) {
      break;
    }
    for (size_t i = 0; i < fds.size(); ++i) {
      // Any event leads to a read, hang-up included, because data may still be queued after the
      // writer has gone.
      if (fds[i].fd < 0 || fds[i].revents == 0) {
        continue;
      }
      std::array<char, 65536> buffer{};
      const ssize_t n = read(fds[i].fd, buffer.data(), buffer.size());
      if (n > 0) {
        sinks[i]->append(buffer.data(), static_cast<size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        close(fds[i].fd);
        // poll ignores negative descriptors, and the loop ends once both are -1.
        fds[i].fd = -1;
      }
    }
  }
  for (const pollfd &fd : fds) {
    if (fd.fd >= 0) {
      close(fd.fd);
    }
  }
  if (pid <= 0) {
    return result;
  }
  if (timedOut) {
    kill(pid, SIGKILL);
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A timed-out command reports -1 rather than the 137 from its SIGKILL; output read up to then is
  // kept.
  result.exitCode = timedOut ? -1 : decodeStatus(status);
  return result;
}

size_t occurrences(const std::string &text, const std::string &needle) {
  size_t found = 0;
  // Moving on by one character, not by the needle's length, finds "aa" twice in "aaa".
  for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) {
    ++found;
  }
  return found;
}
