// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/RunningInstances.h"

#include <QByteArray>
#include <cstdint>
#include <optional>

// The wire form of requests between two instances of one user: one JSON object per
// line each way, over a local socket whose peer runs as the same user.
namespace InstanceChannel {

inline constexpr qsizetype maximumLineLength = qsizetype{64} * 1024;

QByteArray encodeRequest(const RunningInstances::Request &request);
std::optional<RunningInstances::Request> decodeRequest(const QByteArray &line);
QByteArray encodeReply(const RunningInstances::Reply &reply);
std::optional<RunningInstances::Reply> decodeReply(const QByteArray &line);

struct Peer {
  int64_t processIdentifier = 0;
  uint32_t userIdentifier = 0;
};
// The process at the other end of a connected local socket, as the kernel reports it.
std::optional<Peer> peerOf(int socketDescriptor);

// Connects to `socketPath`, checks that the listener runs as this user (and is the
// process `expectedPeer` when given), sends the request and reads the reply. None
// when nobody listens, the peer is not this user's, or no reply came in time.
std::optional<RunningInstances::Reply> exchange(const QString &socketPath, const RunningInstances::Request &request,
                                                int timeoutMs, std::optional<int64_t> expectedPeer = std::nullopt);

} // namespace InstanceChannel
