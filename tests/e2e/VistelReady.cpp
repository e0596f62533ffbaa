// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "VistelReady.h"

#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

// Tells when a started vistel can be used, by talking to its socket or by repeating a command.
// waitForVistel() polls vistelAnswers(), which opens a new connection for each try and counts any
// failure as "not yet".
bool vistelAnswers(const XSession &session) {
  const std::string path = session.runtimeDir() + "/vistel/instance.sock";
  sockaddr_un address{};
  // The path needs room for its ending zero, which the zeroed address supplies.
  if (path.size() >= sizeof address.sun_path) {
    return false;
  }
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size());
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    return false;
  }
  bool answered = false;
  // A request it does not know: any reply line shows that it is listening.
  const char request[] = "{\"verb\":\"ready?\"}\n";
  // MSG_NOSIGNAL turns a closed connection into an error instead of a SIGPIPE that would end the
  // test.
  if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0 &&
      ::send(fd, request, sizeof request - 1, MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof request - 1)) {
    pollfd entry{fd, POLLIN, 0};
    char reply[256];
    // Zero bytes mean the other side closed without a reply.
    answered = ::poll(&entry, 1, 2000) > 0 && ::recv(fd, reply, sizeof reply, 0) > 0;
  }
  ::close(fd);
  return answered;
}

CommandResult onceListening(ChildProcess &instance, const std::function<CommandResult()> &command) {
  CommandResult said;
  // The outcome of the wait is dropped: the caller judges the last result.
  waitUntil([&] { return (said = command()).exitCode != 3 || !instance.running(); }, std::chrono::seconds(60));
  return said;
}

bool waitForVistel(const XSession &session, std::chrono::milliseconds timeout) {
  return waitUntil([&] { return vistelAnswers(session); }, timeout, std::chrono::milliseconds(50));
}
