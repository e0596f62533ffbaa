// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/linux/InstanceChannel.h"

#include "platform/linux/InstanceFrameReader.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Turns requests and replies into lines of JSON and back, and carries one exchange over a Unix
// socket. exchange() connects, checks the peer's credentials, and only then sends the encoded
// request, reads one line and decodes it. Sending and receiving share one deadline, from which the
// time left is worked out before each poll. Both decoders go through objectOf(), which refuses an
// overlong line, invalid JSON and a top level that is not an object. Failures come back as none,
// without their cause.
std::optional<QJsonObject> objectOf(const QByteArray &line) {
  if (line.size() > InstanceChannel::maximumLineLength) {
    return std::nullopt;
  }
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(line, &error);
  if (error.error != QJsonParseError::NoError || !document.isObject()) {
    return std::nullopt;
  }
  return document.object();
}

// Compact JSON has no line breaks between tokens and escapes those inside strings, so the newline
// added here is the only one and can end the frame.
QByteArray lineOf(const QJsonObject &object) {
  return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

// Owns a file descriptor, so that each early return in exchange() closes the socket. Copying is
// deleted because two owners would close the same number twice.
class Descriptor {
public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) {
      ::close(fd_);
    }
  }
  Descriptor(const Descriptor &) = delete;
  Descriptor &operator=(const Descriptor &) = delete;
  int get() const { return fd_; }

private:
  int fd_;
};

using Clock = std::chrono::steady_clock;

// Never negative, because poll() takes a negative timeout as "wait for ever". Once the deadline
// has passed the result is 0 and poll() only looks at the present state.
int remainingMs(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

// True means the next call will not block, not that it will succeed: poll() also returns for an
// error or a hang-up, which the following send or recv then reports. An interrupting signal
// restarts the wait with the time that is left, not the full time.
bool waitFor(int fd, short events, Clock::time_point deadline) {
  while (true) {
    pollfd entry{fd, events, 0};
    const int result = ::poll(&entry, 1, remainingMs(deadline));
    if (result > 0) {
      return true;
    }
    if (result == 0 || errno != EINTR) {
      return false;
    }
  }
}

bool writeAll(int fd, const QByteArray &bytes, Clock::time_point deadline) {
  qsizetype written = 0;
  while (written < bytes.size()) {
    if (!waitFor(fd, POLLOUT, deadline)) {
      return false;
    }
    // MSG_NOSIGNAL turns a vanished peer into an error instead of a SIGPIPE that would end the
    // process. MSG_DONTWAIT keeps the blocking socket from holding the call past the deadline.
    const ssize_t count = ::send(fd, bytes.constData() + written, static_cast<size_t>(bytes.size() - written),
                                 MSG_NOSIGNAL | MSG_DONTWAIT);
    if (count < 0) {
      if (errno == EINTR || errno == EAGAIN) {
        continue;
      }
      return false;
    }
    // A send may take only part of the bytes: if 4 of 10 go out, the next round starts at offset
    // 4.
    written += count;
  }
  return true;
}

std::optional<QByteArray> readLine(int fd, Clock::time_point deadline) {
  InstanceFrameReader reader(InstanceChannel::maximumLineLength);
  char chunk[4096];
  while (true) {
    // Asked before waiting, since the last chunk may have completed the line and the peer may send
    // nothing more.
    if (std::optional<QByteArray> line = reader.next()) {
      return line;
    }
    if (reader.overlong() || !waitFor(fd, POLLIN, deadline)) {
      return std::nullopt;
    }
    const ssize_t count = ::recv(fd, chunk, sizeof chunk, MSG_DONTWAIT);
    // The peer closed the connection before a newline came; a partial line is not handed on.
    if (count == 0) {
      return std::nullopt;
    }
    if (count < 0) {
      if (errno == EINTR || errno == EAGAIN) {
        continue;
      }
      return std::nullopt;
    }
    reader.append(chunk, count);
  }
}

} // namespace

QByteArray InstanceChannel::encodeRequest(const RunningInstances::Request &request) {
  return lineOf({{QStringLiteral("verb"), request.verb},
                 {QStringLiteral("arguments"), QJsonArray::fromStringList(request.arguments)}});
}

std::optional<RunningInstances::Request> InstanceChannel::decodeRequest(const QByteArray &line) {
  const std::optional<QJsonObject> object = objectOf(line);
  if (!object || !object->value(QStringLiteral("verb")).isString()) {
    return std::nullopt;
  }
  RunningInstances::Request request{object->value(QStringLiteral("verb")).toString(), {}};
  const QJsonValue arguments = object->value(QStringLiteral("arguments"));
  // A request may leave out "arguments", which then means an empty list. Any other value that is
  // not an array, null included, is refused.
  if (!arguments.isUndefined() && !arguments.isArray()) {
    return std::nullopt;
  }
  for (const QJsonValue &argument : arguments.toArray()) {
    if (!argument.isString()) {
      return std::nullopt;
    }
    request.arguments << argument.toString();
  }
  return request;
}

QByteArray InstanceChannel::encodeReply(const RunningInstances::Reply &reply) {
  QJsonObject object{{QStringLiteral("ok"), reply.ok}};
  // A missing "error" reads back as an empty string in decodeReply(), so nothing is lost by
  // leaving it out.
  if (!reply.error.isEmpty()) {
    object.insert(QStringLiteral("error"), reply.error);
  }
  return lineOf(object);
}

std::optional<RunningInstances::Reply> InstanceChannel::decodeReply(const QByteArray &line) {
  const std::optional<QJsonObject> object = objectOf(line);
  if (!object || !object->value(QStringLiteral("ok")).isBool()) {
    return std::nullopt;
  }
  return RunningInstances::Reply{object->value(QStringLiteral("ok")).toBool(),
                                 object->value(QStringLiteral("error")).toString()};
}

std::optional<InstanceChannel::Peer> InstanceChannel::peerOf(int socketDescriptor) {
  ucred credentials{};
  socklen_t length = sizeof credentials;
  // The length is compared as well, so a partly filled structure is not read as a process and
  // user.
  if (::getsockopt(socketDescriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 ||
      length != sizeof credentials) {
    return std::nullopt;
  }
  return Peer{credentials.pid, credentials.uid};
}

std::optional<RunningInstances::Reply> InstanceChannel::exchange(const QString &socketPath,
                                                                 const RunningInstances::Request &request,
                                                                 int timeoutMs, std::optional<int64_t> expectedPeer) {
  const QByteArray path = QFile::encodeName(socketPath);
  sockaddr_un address{};
  // Leaves room for the terminating zero, which the zeroed `address` supplies. Linux gives
  // sun_path 108 bytes, so 107 is the longest path accepted.
  if (path.isEmpty() || static_cast<size_t>(path.size()) >= sizeof address.sun_path) {
    return std::nullopt;
  }
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));

  const Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (socket.get() < 0 || ::connect(socket.get(), reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
    return std::nullopt;
  }
  const std::optional<Peer> peer = peerOf(socket.get());
  // Comes before the first write, so a listener that fails the check is never sent the request.
  if (!peer || peer->userIdentifier != getuid() || (expectedPeer && peer->processIdentifier != *expectedPeer)) {
    return std::nullopt;
  }
  // One budget for both directions: of 1000 ms, a send that takes 300 leaves 700 for the reply.
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  if (!writeAll(socket.get(), encodeRequest(request), deadline)) {
    return std::nullopt;
  }
  const std::optional<QByteArray> line = readLine(socket.get(), deadline);
  return line ? decodeReply(*line) : std::nullopt;
}
