// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

// The unprivileged user a desktop session runs as when the tests run as root
// ("vistel-e2e", made when missing): compositors refuse root.
namespace TestUser {
std::pair<uid_t, gid_t> ids();
// `argv` run as that user, through setpriv, dying with its parent.
std::vector<std::string> wrap(const std::pair<uid_t, gid_t> &user, const std::vector<std::string> &argv);
// Hands a file, or a folder and everything in it, to that user.
void handOver(const std::pair<uid_t, gid_t> &user, const std::string &folder);
} // namespace TestUser
