// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/linux/LinuxRunningInstances.h"
#include "platform/linux/InstanceChannel.h"
#include "platform/linux/InstanceFrameReader.h"
#include "platform/linux/ProcessHandle.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Request = RunningInstances::Request;
using Reply = RunningInstances::Reply;

// Runs `work` on another thread while this one serves the event loop, as the running
// instance does when a later invocation speaks to it.
template <class Result> Result whileServing(std::function<Result()> work) {
  // The async policy forces a thread of its own. Deferred work would start only at get(), so the
  // loop below would never see it become ready.
  std::future<Result> result = std::async(std::launch::async, std::move(work));
  const QDeadlineTimer deadline(10000);
  // A zero wait only asks whether the work is done; the time goes into events, for up to 10 ms a
  // pass, because the running instance answers from this thread's event loop.
  while (result.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  // Waits for work that is still going and rethrows anything it threw.
  return result.get();
}

// Permission bits of the path itself: lstat does not follow a symbolic link, and the mask drops
// the file type, so a socket's 0140600 becomes 0600. The zeroed struct makes a missing path read
// as 0.
mode_t modeOf(const QString &path) {
  struct stat info {};
  ::lstat(QFile::encodeName(path).constData(), &info);
  return info.st_mode & 0777;
}

// A child process of this very program that holds the instance lock until it is ended.
pid_t childHoldingLock(const QString &lockPath) {
  // The child reports over this pipe once it has tried the lock, so the parent returns only when
  // the lock is held or has failed.
  int ready[2];
  if (::pipe(ready) != 0) {
    return -1;
  }
  // Encoded before the fork, so that the child does not need Qt or the heap: in a copy of a
  // threaded process, another thread may have held the allocator's lock.
  const QByteArray path = QFile::encodeName(lockPath);
  const pid_t child = ::fork();
  if (child == 0) {
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT, 0600);
    flock lock{};
    // Start and length stay zero from the initialiser, which with SEEK_SET covers the whole file.
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    // F_SETLK fails at once instead of waiting. Record locks belong to a process and do not pass
    // through fork, so the child has to take the lock itself.
    const char ok = (fd >= 0 && ::fcntl(fd, F_SETLK, &lock) == 0) ? 'y' : 'n';
    [[maybe_unused]] const ssize_t written = ::write(ready[1], &ok, 1);
    // The lock lasts as long as the process keeps the descriptor open, so the child sleeps here
    // until a signal ends it.
    while (true) {
      ::pause();
    }
  }
  ::close(ready[1]);
  char ok = 0;
  // With the parent's write end closed, a child that died early gives end of file here instead of
  // blocking the read for good.
  const bool locked = ::read(ready[0], &ok, 1) == 1 && ok == 'y';
  ::close(ready[0]);
  return locked ? child : -1;
}

// With WNOHANG, waitpid gives 0 while the child is alive. A child that has ended is reaped by this
// call, so its id must not be used afterwards.
bool stillRuns(pid_t child) {
  return ::waitpid(child, nullptr, WNOHANG) == 0;
}

// Every object from makeInstances shares one folder below a fresh temporary root, so two of them
// in a test meet as two invocations of the program would. The quit callback only counts, which
// keeps the test process alive.
class LinuxRunningInstancesTest : public ::testing::Test {
protected:
  void TearDown() override {
    // Runs after a failed assertion too, so no child outlives its test. The check matters: kill
    // with -1 would signal every process it may reach.
    if (child > 0) {
      ::kill(child, SIGKILL);
      ::waitpid(child, nullptr, 0);
    }
  }
  LinuxRunningInstances makeInstances(const QString &executableName) {
    return LinuxRunningInstances(folder(), executableName, [this] { ++quitCount; });
  }
  QString folder() const { return root.path() + QStringLiteral("/vistel"); }

  QTemporaryDir root;
  int quitCount = 0;
  pid_t child = -1;
};

TEST(InstanceChannelTest, RequestsAndRepliesSurviveTheWire) {
  // Text outside ASCII shows that arguments keep their characters through the encoding.
  const Request request{QStringLiteral("perform"), {QStringLiteral("area"), QStringLiteral("é ✓")}};
  const QByteArray line = InstanceChannel::encodeRequest(request);
  EXPECT_TRUE(line.endsWith('\n'));
  // The newline ends a message on the wire, so none may appear inside. The decoder takes the line
  // without it, hence trimmed() below.
  EXPECT_EQ(line.count('\n'), 1);
  EXPECT_EQ(InstanceChannel::decodeRequest(line.trimmed()), request);
  for (const Reply &reply : {Reply{true, {}}, Reply{false, QStringLiteral("No such action")}}) {
    EXPECT_EQ(InstanceChannel::decodeReply(InstanceChannel::encodeReply(reply).trimmed()), reply);
  }
}

TEST(InstanceChannelTest, MalformedLinesAreRefused) {
  // In turn: no JSON, no object, no verb, a verb that is a number, arguments that are no list, and
  // an argument that is no string. The last is well-formed JSON whose verb alone is 70000 bytes,
  // so only its length can get it refused.
  for (const QByteArray &line :
       {QByteArray("not json"), QByteArray("[]"), QByteArray(R"({"arguments":[]})"), QByteArray(R"({"verb":1})"),
        QByteArray(R"({"verb":"perform","arguments":"area"})"), QByteArray(R"({"verb":"perform","arguments":[1]})"),
        R"({"verb":")" + QByteArray(70000, 'x') + R"("})"}) {
    EXPECT_FALSE(InstanceChannel::decodeRequest(line)) << line.left(60).constData();
  }
  EXPECT_FALSE(InstanceChannel::decodeReply(R"({"error":"x"})"));
}

TEST(InstanceFrameReaderTest, LinesComeOutWholeWhateverPiecesTheBytesArriveIn) {
  // Three finished lines, the second empty, and a tail without its newline; 36 bytes in all.
  const QByteArray stream = "{\"verb\":\"quit\"}\n\n{\"ok\":true}\npartial";
  // Pieces of 1 split the stream at every byte; 100 is more than the whole stream and delivers it
  // in one go.
  for (const qsizetype piece : {1, 2, 5, 100}) {
    InstanceFrameReader reader(64);
    QList<QByteArray> lines;
    for (qsizetype at = 0; at < stream.size(); at += piece) {
      reader.append(stream.constData() + at, std::min(piece, stream.size() - at));
      // One append can finish several lines, as the piece of 100 does with all three, so the
      // reader is drained until it has none left.
      while (const auto line = reader.next()) {
        lines << *line;
      }
    }
    // The empty line comes out as an empty array, not as "no line yet", and the unfinished tail is
    // held back.
    EXPECT_EQ(lines, (QList<QByteArray>{"{\"verb\":\"quit\"}", "", "{\"ok\":true}"})) << piece;
    EXPECT_FALSE(reader.overlong());
  }
}

TEST(InstanceFrameReaderTest, ALineLongerThanTheLimitMakesTheStreamUnreadable) {
  struct Case {
    QByteArray bytes;
    std::optional<QByteArray> line;
    bool overlong;
    std::optional<QByteArray> afterMore; // once "ok\n" follows
  };
  const QByteArray eight(8, 'x');
  // The limit counts the bytes before the newline: eight pass, nine do not. Six wait and become
  // eight with "ok", still a line. Nine without a newline are already too many, and once overlong
  // the reader gives nothing more, not even the short line that follows.
  for (const Case &c : {Case{eight + '\n', eight, false, "ok"}, Case{eight + "x\n", std::nullopt, true, std::nullopt},
                        Case{"xxxxxx", std::nullopt, false, "xxxxxxok"},
                        Case{eight, std::nullopt, false, std::nullopt}, // ten bytes by then
                        Case{eight + 'x', std::nullopt, true, std::nullopt}}) {
    InstanceFrameReader reader(8);
    reader.append(c.bytes.constData(), c.bytes.size());
    EXPECT_EQ(reader.next(), c.line) << c.bytes.constData();
    EXPECT_EQ(reader.overlong(), c.overlong) << c.bytes.constData();
    reader.append("ok\n", 3);
    EXPECT_EQ(reader.next(), c.afterMore) << c.bytes.constData();
  }
}

TEST_F(LinuxRunningInstancesTest, ARequestReachesTheRunningInstanceAndItsReplyComesBack) {
  LinuxRunningInstances running = makeInstances(ProcessHandle::ownExecutableName());
  std::vector<Request> received;
  ASSERT_TRUE(running.serve([&](const Request &request) {
    // The request comes from another thread, yet the handler runs on the application's, so it may
    // touch `received` without a lock.
    EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
    received.push_back(request);
    return Reply{false, QStringLiteral("Unknown action: ") + request.arguments.value(0)};
  }));
  EXPECT_EQ(modeOf(folder()), 0700U);
  EXPECT_EQ(modeOf(running.socketPath()), 0600U);

  LinuxRunningInstances later = makeInstances(ProcessHandle::ownExecutableName());
  // Sent from a second thread: send() waits for a reply that only this thread's event loop can
  // produce.
  const std::optional<Reply> reply = whileServing<std::optional<Reply>>([&] {
    return later.send({QStringLiteral("perform"), {QStringLiteral("zoom")}});
  });
  ASSERT_TRUE(reply);
  EXPECT_EQ(*reply, (Reply{false, QStringLiteral("Unknown action: zoom")}));
  ASSERT_EQ(received.size(), 1U);
  EXPECT_EQ(received.front(), (Request{QStringLiteral("perform"), {QStringLiteral("zoom")}}));
  EXPECT_EQ(quitCount, 0);
}

TEST_F(LinuxRunningInstancesTest, QuitIsAnsweredAndEndsTheApplicationWithoutReachingTheHandler) {
  LinuxRunningInstances running = makeInstances(ProcessHandle::ownExecutableName());
  int handled = 0;
  ASSERT_TRUE(running.serve([&](const Request &) {
    ++handled;
    return Reply{};
  }));
  const std::optional<Reply> reply = whileServing<std::optional<Reply>>([&] {
    // Speaks to the socket directly and passes this process's own id, since both ends live here.
    return InstanceChannel::exchange(running.socketPath(), {QStringLiteral("quit"), {}}, 5000, getpid());
  });
  ASSERT_TRUE(reply);
  EXPECT_TRUE(reply->ok);
  const QDeadlineTimer deadline(5000);
  // The quit callback may run after the reply has gone out, so events are served until it has
  // counted.
  while (quitCount == 0 && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  EXPECT_EQ(quitCount, 1);
  EXPECT_EQ(handled, 0);
}

TEST_F(LinuxRunningInstancesTest, WithNobodyListeningThereIsNoReplyAndNoOtherInstance) {
  LinuxRunningInstances alone = makeInstances(ProcessHandle::ownExecutableName());
  EXPECT_FALSE(alone.send({QStringLiteral("reopen"), {}}));
  EXPECT_TRUE(alone.otherInstances().empty());
}

TEST_F(LinuxRunningInstancesTest, ALeftoverSocketFileDoesNotStopANewInstance) {
  LinuxRunningInstances running = makeInstances(ProcessHandle::ownExecutableName());
  ASSERT_EQ(::mkdir(QFile::encodeName(folder()).constData(), 0700), 0);
  // An ordinary file takes the socket's path. bind() fails on a path that exists, so serve() has
  // to get it out of the way first.
  QFile leftover(running.socketPath());
  ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
  leftover.close();
  ASSERT_TRUE(running.serve([](const Request &) { return Reply{}; }));
  LinuxRunningInstances later = makeInstances(ProcessHandle::ownExecutableName());
  EXPECT_TRUE(whileServing<std::optional<Reply>>([&] { return later.send({QStringLiteral("reopen"), {}}); }));
}

TEST_F(LinuxRunningInstancesTest, TheLockHolderIsFoundAndEndedOnlyWhenItIsThisProgram) {
  LinuxRunningInstances instances = makeInstances(ProcessHandle::ownExecutableName());
  ASSERT_TRUE(instances.otherInstances().empty()); // creates the folder
  // Another process must hold the lock: record locks never conflict within one process, so a
  // second object or thread here would not do.
  child = childHoldingLock(instances.lockPath());
  ASSERT_GT(child, 0);

  // A program of another name holding the lock is reported as nothing and never signalled.
  LinuxRunningInstances strict = makeInstances(QStringLiteral("vistel-other-program"));
  EXPECT_TRUE(strict.otherInstances().empty());
  strict.forceTerminate(child);
  EXPECT_TRUE(stillRuns(child));

  EXPECT_EQ(instances.otherInstances(), std::vector<int64_t>{child});
  EXPECT_FALSE(instances.terminate(child)); // it does not answer the channel
  instances.forceTerminate(child);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Already reaped, and the system may hand the id to another process, so TearDown must not signal
  // it.
  child = -1;
  EXPECT_TRUE(WIFSIGNALED(status));
  // SIGTERM shows that the ordinary signal was sent, not SIGKILL, which is what TearDown uses.
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  EXPECT_TRUE(instances.otherInstances().empty());
  // The lock went with its holder, so this instance can now serve.
  EXPECT_TRUE(instances.serve([](const Request &) { return Reply{}; }));
}

TEST_F(LinuxRunningInstancesTest, AnotherUsersProcessIsNeitherAnsweredNorTrusted) {
  // Only root may switch to another user's id and give a folder away, as the steps below do.
  if (getuid() != 0) {
    GTEST_SKIP() << "needs root to act as another user";
  }
  LinuxRunningInstances running = makeInstances(ProcessHandle::ownExecutableName());
  int handled = 0;
  ASSERT_TRUE(running.serve([&](const Request &) {
    ++handled;
    return Reply{};
  }));
  // The folder is private, so the other user is let in only to prove the peer check.
  ::chmod(QFile::encodeName(root.path()).constData(), 0755);
  ::chmod(QFile::encodeName(folder()).constData(), 0755);
  ::chmod(QFile::encodeName(running.socketPath()).constData(), 0666);
  const QString socketPath = running.socketPath();
  const pid_t stranger = ::fork();
  if (stranger == 0) {
    // The group goes first, because without root's user id the process could no longer change it.
    // Real, effective and saved ids are all set, which leaves no way back.
    if (::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0) {
      ::_exit(3);
    }
    // Talks raw: the channel's own client would refuse a peer of another user first.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(socketPath);
    // The zeroed address supplies the terminating null after the copied path.
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
      ::_exit(4);
    }
    const char request[] = "{\"verb\":\"reopen\"}\n";
    // The length leaves out the string's null, so the message ends with its newline. MSG_NOSIGNAL
    // turns a connection already closed by the server into an error; SIGPIPE would kill the child
    // and spoil its exit status.
    [[maybe_unused]] const ssize_t sent = ::send(fd, request, sizeof request - 1, MSG_NOSIGNAL);
    // The exit status carries the outcome: 1 for an answer, 0 for a closed connection or an error,
    // 3 and 4 for a failed setup. _exit skips the exit handlers and buffers copied from the
    // parent.
    char reply[64];
    ::_exit(::recv(fd, reply, sizeof reply, 0) > 0 ? 1 : 0);
  }
  // The wait runs on another thread, as the stranger sits in recv until this one has dealt with
  // its connection.
  const int status = whileServing<int>([stranger] {
    int childStatus = 0;
    ::waitpid(stranger, &childStatus, 0);
    return childStatus;
  });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the other user got an answer";
  EXPECT_EQ(handled, 0);

  // A private folder that another user owns is refused outright.
  ASSERT_EQ(::chown(QFile::encodeName(folder()).constData(), 65534, 65534), 0);
  // Root could write to the folder whatever its mode, so the refusal has to come from looking at
  // its owner.
  LinuxRunningInstances later = makeInstances(ProcessHandle::ownExecutableName());
  EXPECT_FALSE(later.serve([](const Request &) { return Reply{}; }));
}

} // namespace
