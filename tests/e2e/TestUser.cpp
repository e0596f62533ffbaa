// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TestUser.h"

#include "ChildProcess.h"

#include <filesystem>
#include <pwd.h>
#include <stdexcept>
#include <unistd.h>

namespace {

// Finds or creates the system account that a root test run switches to, builds the command line
// that runs a program as it, and gives files to it. The uid and gid pair from ids() is what wrap()
// and handOver() take, so neither looks the account up again. A failed creation or change of owner
// ends in a std::runtime_error.
constexpr const char *userName = "vistel-e2e";

} // namespace

std::pair<uid_t, gid_t> TestUser::ids() {
  if (getpwnam(userName) == nullptr) {
    const CommandResult made =
        runCommand({"useradd", "--system", "--no-create-home", "--shell", "/usr/sbin/nologin", userName},
                   {"PATH=/usr/sbin:/usr/bin:/sbin:/bin"});
    // Another test may have made it at the same time.
    if (!made.ok() && getpwnam(userName) == nullptr) {
      throw std::runtime_error("cannot create the test user " + std::string(userName) + ": " + made.err);
    }
  }
  const passwd *entry = getpwnam(userName);
  if (entry == nullptr) {
    throw std::runtime_error("no test user " + std::string(userName));
  }
  // Copied out as numbers, because a later getpwnam may overwrite the entry.
  return {entry->pw_uid, entry->pw_gid};
}

std::vector<std::string> TestUser::wrap(const std::pair<uid_t, gid_t> &user, const std::vector<std::string> &argv) {
  std::vector<std::string> wrapped{"setpriv",
                                   "--reuid=" + std::to_string(user.first),
                                   "--regid=" + std::to_string(user.second),
                                   "--clear-groups",
                                   "--pdeathsig=KILL",
                                   "--"};
  // After the "--", a program argument that begins with a dash is not taken for an option of
  // setpriv.
  wrapped.insert(wrapped.end(), argv.begin(), argv.end());
  return wrapped;
}

void TestUser::handOver(const std::pair<uid_t, gid_t> &user, const std::string &folder) {
  if (!std::filesystem::is_directory(folder)) {
    if (chown(folder.c_str(), user.first, user.second) != 0) {
      throw std::runtime_error("cannot hand " + folder + " to the test user");
    }
    return;
  }
  for (const auto &entry : std::filesystem::recursive_directory_iterator(folder)) {
    // lchown changes a symbolic link itself, never the file it points to, which may lie outside
    // the folder.
    if (lchown(entry.path().c_str(), user.first, user.second) != 0) {
      throw std::runtime_error("cannot hand " + entry.path().string() + " to the test user");
    }
  }
  // The iterator leaves out the folder it starts from.
  if (chown(folder.c_str(), user.first, user.second) != 0) {
    throw std::runtime_error("cannot hand " + folder + " to the test user");
  }
}
