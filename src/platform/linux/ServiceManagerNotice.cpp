// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/linux/ServiceManagerNotice.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

bool notifyServiceManagerReady() {
  const char *path = std::getenv("NOTIFY_SOCKET");
  if (path == nullptr) {
    return false;
  }
  const std::string_view socketPath(path);
  sockaddr_un address{};
  // A path as long as sun_path is refused too, which leaves room for the closing zero byte that
  // the zeroed address provides.
  if (socketPath.empty() || socketPath.size() >= sizeof address.sun_path) {
    return false;
  }
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, socketPath.data(), socketPath.size());
  // The leading @ is the written form of the zero byte that marks an abstract name.
  if (socketPath.front() == '@') {
    address.sun_path[0] = '\0'; // an abstract socket
  }
  const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    return false;
  }
  constexpr std::string_view ready = "READY=1";
  // The length covers only the bytes in use, because in an abstract name trailing zeros would
  // count as part of it. A path of 20 characters gives the offset of sun_path plus 20.
  const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + socketPath.size());
  // MSG_NOSIGNAL turns a possible SIGPIPE into an ordinary error result.
  const ssize_t sent =
      ::sendto(fd, ready.data(), ready.size(), MSG_NOSIGNAL, reinterpret_cast<const sockaddr *>(&address), length);
  ::close(fd);
  // A failed send gives -1, which differs from the 7 bytes of the message and so answers false.
  return sent == static_cast<ssize_t>(ready.size());
}
