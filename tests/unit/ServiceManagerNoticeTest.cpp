// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/linux/ServiceManagerNotice.h"

#include <QTemporaryDir>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A datagram socket bound where NOTIFY_SOCKET will point; "@name" is an abstract one.
class NotifySocket {
public:
  explicit NotifySocket(const std::string &name) : fd_(socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.data(), name.size());
    if (name.front() == '@') {
      address.sun_path[0] = '\0';
    }
    bound_ = bind(fd_, reinterpret_cast<const sockaddr *>(&address),
                  static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + name.size())) == 0;
  }
  ~NotifySocket() { close(fd_); }
  NotifySocket(const NotifySocket &) = delete;
  NotifySocket &operator=(const NotifySocket &) = delete;

  bool bound() const { return bound_; }
  std::string received() const {
    std::array<char, 256> buffer{};
    const ssize_t n = recv(fd_, buffer.data(), buffer.size(), 0);
    return n > 0 ? std::string(buffer.data(), static_cast<size_t>(n)) : std::string();
  }

private:
  int fd_;
  bool bound_ = false;
};

TEST(ServiceManagerNotice, SaysReadyOnAPathOrAnAbstractSocket) {
  QTemporaryDir dir;
  const std::string path = dir.filePath("notify").toStdString();
  const std::string abstract = "@vistel-notice-test-" + std::to_string(getpid());
  for (const std::string &name : {path, abstract}) {
    NotifySocket listener(name);
    ASSERT_TRUE(listener.bound()) << name;
    setenv("NOTIFY_SOCKET", name.c_str(), 1);
    EXPECT_TRUE(notifyServiceManagerReady()) << name;
    EXPECT_EQ(listener.received(), "READY=1") << name;
  }
  unsetenv("NOTIFY_SOCKET");
}

// No manager, one that is gone, or an address no socket can have: nothing is delivered,
// and the call returns.
TEST(ServiceManagerNotice, WithoutAManagerNothingIsDelivered) {
  unsetenv("NOTIFY_SOCKET");
  EXPECT_FALSE(notifyServiceManagerReady());
  for (const std::string &name : {std::string("/nonexistent/notify"), std::string(200, 'x'), std::string()}) {
    setenv("NOTIFY_SOCKET", name.c_str(), 1);
    EXPECT_FALSE(notifyServiceManagerReady()) << name;
  }
  unsetenv("NOTIFY_SOCKET");
}

} // namespace
