// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/client/WaylandClient.h"

#include "platform/wayland/client/WaylandConnection.h"

namespace {

// One limit for the whole opening exchange, not for each roundtrip.
constexpr std::chrono::milliseconds connectTimeout{5000};

} // namespace

std::shared_ptr<WaylandConnection> WaylandClient::connection(QString *why) {
  // Only the first call tries. Its outcome is kept either way, so later callers get the same
  // connection or the same reason without another wait.
  if (!connection_ && !failure_) {
    auto made = WaylandConnection::open(connectTimeout);
    if (auto *problem = std::get_if<QString>(&made)) {
      failure_ = *problem;
    } else {
      connection_ = std::move(std::get<std::unique_ptr<WaylandConnection>>(made));
    }
  }
  if (failure_ && why != nullptr) {
    *why = *failure_;
  }
  return connection_;
}
