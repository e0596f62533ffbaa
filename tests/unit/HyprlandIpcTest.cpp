// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/windows/HyprlandIpc.h"
#include "platform/wayland/windows/CompositorWindows.h"
#include "platform/wayland/windows/HyprlandClients.h"

#include <QDir>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <linux/sockios.h>
#include <map>
#include <mutex>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// Hyprland's request socket as the tests need it: each connection's command is read and
// answered from a table, in pieces, then the connection is closed. A command missing from
// the table is never answered.
class HyprlandStandIn {
public:
  // The socket is bound and listening before the constructor returns, so a client that connects
  // straight afterwards is queued in the backlog until serve() accepts it. A test needs no waiting
  // for the thread to start.
  HyprlandStandIn(const QString &path, std::map<std::string, std::string> answers) : answers_(std::move(answers)) {
    listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(path);
    // The address was zeroed and at most size minus one bytes are copied, so the path stays
    // terminated. A longer path would be cut short, and the client would then look for a different
    // name.
    std::strncpy(address.sun_path, encoded.constData(), sizeof address.sun_path - 1);
    if (::bind(listener_, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0 ||
        ::listen(listener_, 8) != 0) {
      throw std::runtime_error("no socket for the Hyprland stand-in");
    }
    // Started last: serve() uses the listener and the members declared after thread_, and all of
    // these are ready once the constructor body runs.
    thread_ = std::thread([this] { serve(); });
  }
  ~HyprlandStandIn() {
    // The order matters here. The flag is set before shutdown() wakes the blocked accept, so the
    // thread leaves its loop whichever way accept returns.
    stopping_ = true;
    ::shutdown(listener_, SHUT_RDWR);
    // Joining before the close keeps the descriptor valid while the thread may still be in accept.
    // It also means held_ has no other user left when it is walked below without a lock.
    thread_.join();
    ::close(listener_);
    for (const int held : held_) {
      ::close(held);
    }
  }
  // Returns a copy made under the lock, because serve() may append from its own thread while the
  // test compares.
  std::vector<std::string> received() {
    const std::lock_guard lock(mutex_);
    return received_;
  }

private:
  // Connections are served one after another on a single thread, so received_ has the commands in
  // the order in which the connections were accepted.
  void serve() {
    for (;;) {
      const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      // Once the destructor has begun, a connection that still slipped in is closed unanswered
      // instead of being served.
      if (connection < 0 || stopping_) {
        if (connection >= 0) {
          ::close(connection);
        }
        return;
      }
      char buffer[256];
      // A single read is taken as the whole command. That fits the short commands used here, such
      // as the nine bytes of j/clients, and there is no terminator to wait for.
      const ssize_t got = ::read(connection, buffer, sizeof buffer);
      // A failed read or an immediate end of stream becomes an empty command. It is recorded like
      // the others and, not being in the tables used here, goes unanswered.
      const std::string command(buffer, got > 0 ? static_cast<size_t>(got) : 0);
      {
        // Recorded before the answer is written, so a test that has its answer is sure to find the
        // command in received().
        const std::lock_guard lock(mutex_);
        received_.push_back(command);
      }
      const auto answer = answers_.find(command);
      if (answer == answers_.end()) {
        held_.push_back(connection); // silent: the connection stays open, unanswered
        continue;
      }
      // In two pieces, as a long answer arrives: the second once the first was read.
      const std::string &text = answer->second;
      // For the 21 characters of {"x": 2100, "y": -40} the first piece is the 10 characters {"x":
      // 2100 and the second the remaining 11. A client that parsed after its first read would get
      // broken JSON and fail the test.
      const size_t half = text.size() / 2;
      (void)!::write(connection, text.data(), half);
      waitUntilRead(connection);
      (void)!::write(connection, text.data() + half, text.size() - half);
      ::close(connection);
    }
  }

  // Until the peer has read all that was written to it (bounded).
  static void waitUntilRead(int connection) {
    // The limit keeps a client that stops reading from blocking this thread for good, which would
    // also block the join in the destructor.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    int unread = 0;
    // SIOCOUTQ tells how much sent data is still queued for the peer. At zero the first piece has
    // been taken, so the second cannot merge with it into one read. A failing ioctl ends the wait
    // too.
    while (::ioctl(connection, SIOCOUTQ, &unread) == 0 && unread > 0 && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::yield();
    }
  }

  // Not changed after construction, so the server thread reads it without the lock.
  std::map<std::string, std::string> answers_;
  int listener_ = -1;
  std::thread thread_;
  // Atomic because the destructor writes it on the test's thread while serve() reads it on its
  // own.
  std::atomic<bool> stopping_{false};
  std::mutex mutex_;
  std::vector<std::string> received_;
  // Touched by the server thread until the join and by the destructor after it, hence no lock.
  // Closing these earlier would give the client an end of stream instead of silence.
  std::vector<int> held_;
};

// A trimmed answer of Hyprland to j/monitors: two monitors, the second showing a special
// workspace over its own.
constexpr const char *monitors = R"([
  {"id": 0, "name": "DP-1", "x": 0, "y": 0, "width": 1920, "height": 1080,
   "activeWorkspace": {"id": 1, "name": "1"}, "specialWorkspace": {"id": 0, "name": ""}},
  {"id": 1, "name": "DP-2", "x": 1920, "y": 0, "width": 1280, "height": 1024,
   "activeWorkspace": {"id": 2, "name": "2"}, "specialWorkspace": {"id": -98, "name": "special:scratch"}}
])";

// And to j/clients: windows on shown and hidden workspaces, floating, full-screen, hidden
// and unmapped ones; focusHistoryID 0 had the focus last.
constexpr const char *clients = R"([
  {"address": "0x5581a0c0ffee", "mapped": true, "hidden": false, "at": [0, 0], "size": [960, 1080],
   "workspace": {"id": 1, "name": "1"}, "floating": false, "fullscreen": false, "pid": 100,
   "class": "foot", "title": "shell", "focusHistoryID": 1},
  {"address": "0x5581a0c0f00d", "mapped": true, "hidden": false, "at": [960, 0], "size": [960, 1080],
   "workspace": {"id": 1, "name": "1"}, "floating": false, "fullscreen": false, "pid": 101,
   "class": "firefox", "title": "web", "focusHistoryID": 0},
  {"address": "0x10", "mapped": true, "hidden": false, "at": [100, 100], "size": [300, 200],
   "workspace": {"id": 1, "name": "1"}, "floating": true, "fullscreen": false, "pid": 102,
   "class": "calc", "title": "calculator", "focusHistoryID": 4},
  {"address": "0x11", "mapped": true, "hidden": false, "at": [1920, 0], "size": [1280, 1024],
   "workspace": {"id": 2, "name": "2"}, "floating": false, "fullscreen": 1, "pid": 103,
   "class": "mpv", "title": "film", "focusHistoryID": 5},
  {"address": "0x12", "mapped": true, "hidden": false, "at": [2000, 100], "size": [400, 300],
   "workspace": {"id": -98, "name": "special:scratch"}, "floating": true, "fullscreen": false, "pid": 104,
   "class": "notes", "title": "notes", "focusHistoryID": 2},
  {"address": "0x13", "mapped": true, "hidden": false, "at": [0, 0], "size": [800, 600],
   "workspace": {"id": 3, "name": "3"}, "floating": false, "fullscreen": false, "pid": 105,
   "class": "elsewhere", "title": "elsewhere", "focusHistoryID": 3},
  {"address": "0x14", "mapped": true, "hidden": true, "at": [0, 0], "size": [960, 1080],
   "workspace": {"id": 1, "name": "1"}, "floating": false, "fullscreen": false, "pid": 106,
   "class": "tab", "title": "grouped behind", "focusHistoryID": 6},
  {"address": "0x15", "mapped": false, "hidden": false, "at": [0, 0], "size": [960, 1080],
   "workspace": {"id": 1, "name": "1"}, "floating": false, "fullscreen": false, "pid": 107,
   "class": "gone", "title": "unmapped", "focusHistoryID": 7}
])";

// Expected from the two answers above: the full-screen 0x11 leads despite its focusHistoryID of 5,
// then the floating 0x12 (2) and 0x10 (4), then the tiled pair, f00d (0) before ffee (1). Window
// 0x13 is on workspace 3, which no monitor shows, 0x14 is hidden and 0x15 unmapped. Ids keep the
// low 32 bits of the address, so 0x5581a0c0ffee becomes 0xa0c0ffee.
const std::vector<SwayWindow> shownFrontFirst{
    {0x11, QRect(1920, 0, 1280, 1024), 103, "mpv", "film"},
    {0x12, QRect(2000, 100, 400, 300), 104, "notes", "notes"},
    {0x10, QRect(100, 100, 300, 200), 102, "calc", "calculator"},
    {0xa0c0f00d, QRect(960, 0, 960, 1080), 101, "firefox", "web"},
    {0xa0c0ffee, QRect(0, 0, 960, 1080), 100, "foot", "shell"},
};

TEST(HyprlandClientsTest, ShownWindowsFrontFirstWithTheirPlacesAndOwners) {
  const std::vector<SwayWindow> windows =
      hyprlandWindows(QJsonDocument::fromJson(clients), QJsonDocument::fromJson(monitors));
  // Stops the test on a wrong count, since the loop indexes shownFrontFirst by the positions of
  // the other list.
  ASSERT_EQ(windows.size(), shownFrontFirst.size());
  for (size_t i = 0; i < windows.size(); ++i) {
    EXPECT_EQ(windows[i], shownFrontFirst[i]) << "window " << i << ": " << windows[i].title.toStdString();
  }
}

// The cases with a broken window are paired with the full monitor list, where workspace 1 is
// shown, so an unknown workspace cannot be what removes the window.
TEST(HyprlandClientsTest, AnswersWithoutUsableWindowsGiveNone) {
  const struct {
    const char *name;
    const char *clients;
    const char *monitors;
  } cases[] = {
      {"no answers", "", ""},
      {"no monitors", clients, "[]"},
      {"no place", R"([{"address": "0x1", "workspace": {"id": 1}, "size": [10, 10]}])", monitors},
      {"empty size", R"([{"address": "0x1", "workspace": {"id": 1}, "at": [0, 0], "size": [0, 10]}])", monitors},
      {"no address", R"([{"workspace": {"id": 1}, "at": [0, 0], "size": [10, 10]}])", monitors},
      {"an object, not a list", R"({"address": "0x1"})", monitors},
  };
  for (const auto &c : cases) {
    EXPECT_TRUE(hyprlandWindows(QJsonDocument::fromJson(c.clients), QJsonDocument::fromJson(c.monitors)).empty())
        << c.name;
  }
}

// A Hyprland instance folder in a private runtime directory, named by the environment as
// Hyprland names it, with sway's variable cleared.
class HyprlandIpcTest : public ::testing::Test {
protected:
  // The old values are read in the initializer list, before the body overwrites the variables; the
  // destructor puts them back so that later tests in the process see the original environment.
  HyprlandIpcTest()
      : runtime_(qEnvironmentVariable("XDG_RUNTIME_DIR")),
        signature_(qEnvironmentVariable("HYPRLAND_INSTANCE_SIGNATURE")), sway_(qEnvironmentVariable("SWAYSOCK")) {
    QDir(folder_.path()).mkpath(QStringLiteral("hypr/v0_test"));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder_.path()));
    qputenv("HYPRLAND_INSTANCE_SIGNATURE", "v0_test");
    qunsetenv("SWAYSOCK");
  }
  ~HyprlandIpcTest() override {
    restore("XDG_RUNTIME_DIR", runtime_);
    restore("HYPRLAND_INSTANCE_SIGNATURE", signature_);
    restore("SWAYSOCK", sway_);
  }
  static void restore(const char *name, const QString &value) {
    // An unset variable was saved as an empty string, so it is removed again rather than left
    // behind as set but empty.
    if (value.isEmpty()) {
      qunsetenv(name);
    } else {
      qputenv(name, value.toLocal8Bit());
    }
  }
  // Built from the fixed folder name and not from the environment, so it still points at the real
  // socket when a test changes the signature.
  QString socketPath() const { return folder_.path() + QStringLiteral("/hypr/v0_test/.socket.sock"); }

  QTemporaryDir folder_;
  QString runtime_;
  QString signature_;
  QString sway_;
};

TEST_F(HyprlandIpcTest, TheWindowListAsksForClientsAndMonitorsOnTheInstanceSocket) {
  HyprlandStandIn hyprland(socketPath(), {{"j/clients", clients}, {"j/monitors", monitors}});
  EXPECT_EQ(HyprlandIpc::socketFromEnvironment(), socketPath());
  const std::optional<std::vector<SwayWindow>> windows = compositorWindows(DesktopSession::Windows::hyprland);
  ASSERT_TRUE(windows);
  EXPECT_EQ(*windows, shownFrontFirst);
  EXPECT_EQ(hyprland.received(), (std::vector<std::string>{"j/clients", "j/monitors"}));
}

TEST_F(HyprlandIpcTest, ThePointerIsWhereCursorposSays) {
  HyprlandStandIn hyprland(socketPath(), {{"j/cursorpos", R"({"x": 2100, "y": -40})"}});
  HyprlandIpc ipc(HyprlandIpc::socketFromEnvironment());
  // The negative y checks that the sign survives; such a place exists when a monitor lies above
  // the origin.
  EXPECT_EQ(ipc.cursorPosition(), QPoint(2100, -40));
}

// In the last case the table is empty, so the connection is accepted and held open without a word.
// The test ends because cursorPosition() gives up waiting by itself.
TEST_F(HyprlandIpcTest, UnusableOrMissingAnswersAreNone) {
  const struct {
    const char *name;
    std::map<std::string, std::string> answers;
  } cases[] = {
      {"not JSON", {{"j/cursorpos", "unknown request"}}},
      {"no y", {{"j/cursorpos", R"({"x": 1})"}}},
      {"a list", {{"j/cursorpos", "[1, 2]"}}},
      {"never answered", {}},
  };
  for (const auto &c : cases) {
    HyprlandStandIn hyprland(socketPath(), c.answers);
    HyprlandIpc ipc(socketPath());
    EXPECT_FALSE(ipc.cursorPosition()) << c.name;
    // Frees the path for the next round's bind(). After the last round it also leaves no socket,
    // which the checks below the loop rely on.
    QFile::remove(socketPath());
  }
  // No Hyprland at all: no socket, and no windows told.
  EXPECT_TRUE(HyprlandIpc::socketFromEnvironment().isEmpty());
  EXPECT_FALSE(HyprlandIpc(socketPath()).cursorPosition());
  // No value at all, as opposed to an empty list, tells an unreachable compositor from one that
  // shows no windows.
  EXPECT_FALSE(compositorWindows(DesktopSession::Windows::hyprland));
}

TEST_F(HyprlandIpcTest, ASignatureThatLeadsOutOfItsFolderNamesNoSocket) {
  // The socket really exists, and the first two signatures resolve to its folder. An empty result
  // therefore shows that the signature itself was refused, not that a file was missing.
  HyprlandStandIn hyprland(socketPath(), {});
  for (const char *signature : {"../hypr/v0_test", "v0_test/../v0_test", ".", ".."}) {
    qputenv("HYPRLAND_INSTANCE_SIGNATURE", signature);
    EXPECT_TRUE(HyprlandIpc::socketFromEnvironment().isEmpty()) << signature;
  }
}

} // namespace
