// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/linux/LinuxRunningInstances.h"

#include "platform/linux/InstanceChannel.h"
#include "platform/linux/InstanceFrameReader.h"
#include "platform/linux/ProcessHandle.h"

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>
#include <QtDebug>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Lets one instance per user run, and lets later ones find it, talk to it or replace it. The proof
// of a running instance is a kernel lock on a file in a private folder; requests travel over a
// local socket beside it. A newcomer asks otherInstances for the lock's holder, then uses
// terminate for a polite end or forceTerminate for signals. serve takes the lock before it touches
// the socket, and the lock is held as long as lockDescriptor_ stays open. Each accepted connection
// is handled by answer, which takes one request and sends one reply.
constexpr int quitReplyTimeoutMs = 1000;
constexpr int quitTimeoutMs = 3000;
// forceTerminate allows this long after SIGTERM and killTimeoutMs after SIGKILL, 3000 ms together.
constexpr int termTimeoutMs = 2000;
constexpr int killTimeoutMs = 1000;
constexpr int lockTimeoutMs = 2000;
constexpr int requestTimeoutMs = 5000;
constexpr int clientIdleTimeoutMs = 5000;

// Length 0 means up to the end of the file however long it grows, so the locks of two instances
// always overlap, even while the file is empty.
flock wholeFile(short type) {
  flock lock{};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 0;
  return lock;
}

int openLockFile(const QString &path) {
  // A write lock needs a descriptor open for writing, hence O_RDWR even where otherInstances only
  // asks. O_NOFOLLOW makes the open fail when the path itself is a symbolic link.
  return ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
}

} // namespace

LinuxRunningInstances::LinuxRunningInstances(QString folder, QString executableName,
                                             std::function<void()> quitApplication)
    : folder_(std::move(folder)), executableName_(std::move(executableName)),
      quitApplication_(std::move(quitApplication)) {}

LinuxRunningInstances::~LinuxRunningInstances() {
  // The socket closes while the lock is still held, so no successor can take the lock and set up
  // its own socket at that path in between. The lock file stays on disk; only the lock counts.
  server_.reset();
  if (lockDescriptor_ >= 0) {
    ::close(lockDescriptor_);
  }
}

QString LinuxRunningInstances::defaultFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QStringLiteral("/vistel");
}

QString LinuxRunningInstances::socketPath() const {
  return folder_ + QStringLiteral("/instance.sock");
}
QString LinuxRunningInstances::lockPath() const {
  return folder_ + QStringLiteral("/instance.lock");
}

// The folder must be this user's alone: created 0700, and refused when someone else owns it.
bool LinuxRunningInstances::preparePrivateFolder() const {
  const QByteArray path = QFile::encodeName(folder_);
  // An existing folder is no error here, but it must pass the owner check below.
  if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) {
    qWarning().noquote() << "Cannot create the private folder" << folder_ << ::strerror(errno);
    return false;
  }
  struct stat info {};
  // lstat looks at the path itself, so a symbolic link to a folder is refused as not being a
  // directory.
  if (::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid()) {
    qWarning().noquote() << "The private folder is not this user's own:" << folder_;
    return false;
  }
  // Any right for group or others is taken away: 0755 & 077 leaves 055, so the mode is set to
  // 0700.
  if ((info.st_mode & 077) != 0) {
    ::chmod(path.constData(), 0700);
  }
  return true;
}

std::vector<int64_t> LinuxRunningInstances::otherInstances() const {
  if (!preparePrivateFolder()) {
    return {};
  }
  // Closing any descriptor of the file drops this process's own lock: reuse ours.
  const bool ownDescriptor = lockDescriptor_ < 0;
  const int fd = ownDescriptor ? openLockFile(lockPath()) : lockDescriptor_;
  if (fd < 0) {
    return {};
  }
  // F_GETLK takes the lock one would like to have and overwrites it with a conflicting one, or
  // sets its type to F_UNLCK when there is none.
  flock holder = wholeFile(F_WRLCK);
  const bool asked = ::fcntl(fd, F_GETLK, &holder) == 0;
  if (ownDescriptor) {
    ::close(fd);
  }
  // A pid of 0 or below names no single process, and as a signal's target it would mean a whole
  // group.
  if (!asked || holder.l_type == F_UNLCK || holder.l_pid <= 0 || holder.l_pid == getpid()) {
    return {};
  }
  if (!ProcessHandle(holder.l_pid).isThisUsersProgram(executableName_)) {
    qWarning().noquote() << "The instance lock is held by process" << holder.l_pid << "which is not this user's"
                         << executableName_ << "- leaving it alone";
    return {};
  }
  // A write lock has one holder, so the list never has more than one entry.
  return {holder.l_pid};
}

bool LinuxRunningInstances::terminate(int64_t processIdentifier) {
  const ProcessHandle process(processIdentifier);
  const std::optional<Reply> reply =
      InstanceChannel::exchange(socketPath(), {QStringLiteral("quit"), {}}, quitReplyTimeoutMs, processIdentifier);
  // Without an agreeing reply there is nothing to wait for; the result is true only if the process
  // is already gone.
  if (!reply || !reply->ok) {
    return process.hasEnded();
  }
  return process.waitForExit(quitTimeoutMs);
}

void LinuxRunningInstances::forceTerminate(int64_t processIdentifier) {
  const ProcessHandle process(processIdentifier);
  if (!process.isThisUsersProgram(executableName_)) {
    return;
  }
  qInfo().noquote() << "Ending the earlier instance" << processIdentifier << "by signal";
  if (process.sendSignal(SIGTERM) && process.waitForExit(termTimeoutMs)) {
    return;
  }
  // The identity is checked again because the wait after SIGTERM gives the process time to end and
  // its pid time to pass to another program.
  if (process.isThisUsersProgram(executableName_) && process.sendSignal(SIGKILL)) {
    process.waitForExit(killTimeoutMs);
  }
}

bool LinuxRunningInstances::takeLock() {
  // A second serve call must not open the file again: closing that other descriptor would drop the
  // lock.
  if (lockDescriptor_ >= 0) {
    return true;
  }
  const int fd = openLockFile(lockPath());
  if (fd < 0) {
    return false;
  }
  // An instance that was just asked to quit may still be on its way out.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(lockTimeoutMs);
  flock lock = wholeFile(F_WRLCK);
  // F_SETLK returns at once instead of waiting, so the loop tries every 20 ms until the deadline.
  // Errors other than a held lock or an interrupted call end it immediately.
  while (::fcntl(fd, F_SETLK, &lock) != 0) {
    if ((errno != EAGAIN && errno != EACCES && errno != EINTR) || std::chrono::steady_clock::now() >= deadline) {
      ::close(fd);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  lockDescriptor_ = fd;
  const QByteArray pid = QByteArray::number(static_cast<qint64>(getpid())) + '\n';
  // Emptied first, or a shorter pid would leave old digits behind: "678" written over "12345"
  // would keep the 5. otherInstances reads the pid from the lock and not from this text, so a
  // failed write does no harm.
  if (::ftruncate(fd, 0) == 0) {
    [[maybe_unused]] const ssize_t written = ::pwrite(fd, pid.constData(), static_cast<size_t>(pid.size()), 0);
  }
  return true;
}

bool LinuxRunningInstances::serve(Handler handler) {
  if (!preparePrivateFolder() || !takeLock()) {
    return false;
  }
  // Set before listening, so the first connection already finds it.
  handler_ = std::move(handler);
  // We hold the lock, so a socket file left here belongs to an instance that has ended.
  QLocalServer::removeServer(socketPath());
  server_ = std::make_unique<QLocalServer>();
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_->listen(socketPath())) {
    qWarning().noquote() << "Cannot listen for other invocations:" << server_->errorString();
    server_.reset();
    return false;
  }
  ::chmod(QFile::encodeName(socketPath()).constData(), 0600);
  QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(), [this] {
    // One signal can stand for several waiting connections, so the queue is emptied each time.
    while (QLocalSocket *socket = server_->nextPendingConnection()) {
      const std::optional<InstanceChannel::Peer> peer =
          InstanceChannel::peerOf(static_cast<int>(socket->socketDescriptor()));
      if (!peer || peer->userIdentifier != getuid()) {
        socket->abort();
        socket->deleteLater();
        continue;
      }
      QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      // The reader keeps a partly received line between reads and lives as long as the connection
      // that captures it.
      auto reader = std::make_shared<InstanceFrameReader>(InstanceChannel::maximumLineLength);
      QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket, reader] { answer(socket, *reader); });
      // Started once and not renewed by arriving data, so it limits the connection's whole life.
      // It lapses if the socket is deleted first.
      QTimer::singleShot(clientIdleTimeoutMs, socket, [socket] { socket->abort(); });
      // Bytes that came before readyRead was connected would raise no further signal, so they are
      // read now.
      answer(socket, *reader);
    }
  });
  return true;
}

void LinuxRunningInstances::answer(QLocalSocket *socket, InstanceFrameReader &reader) {
  const QByteArray bytes = socket->readAll();
  reader.append(bytes.constData(), bytes.size());
  const std::optional<QByteArray> line = reader.next();
  if (!line) {
    // An incomplete line waits for the next readyRead; one past the reader's limit ends the
    // connection without a reply.
    if (reader.overlong()) {
      socket->abort();
    }
    return;
  }
  const std::optional<Request> request = InstanceChannel::decodeRequest(*line);
  Reply reply;
  bool quitAfterwards = false;
  if (!request) {
    reply = {false, QStringLiteral("The request could not be read.")};
  } else if (request->verb == QLatin1String("quit")) {
    // Handled here and not passed to handler_, so quitting works whatever the handler does.
    quitAfterwards = true;
  } else if (handler_) {
    reply = handler_(*request);
  } else {
    reply = {false, QStringLiteral("Vistel is not ready yet.")};
  }
  socket->write(InstanceChannel::encodeReply(reply));
  socket->flush();
  if (quitAfterwards) {
    // The reply goes out before this instance stops answering and ends.
    socket->waitForBytesWritten(quitReplyTimeoutMs);
    server_->close();
    if (quitApplication_) {
      // Runs from the event loop after this method has returned, since the socket is still used
      // below.
      QTimer::singleShot(0, quitApplication_);
    }
  }
  socket->disconnectFromServer();
}

// Names no process, unlike terminate: the request goes to whichever instance listens on the
// socket.
std::optional<RunningInstances::Reply> LinuxRunningInstances::send(const Request &request) {
  return InstanceChannel::exchange(socketPath(), request, requestTimeoutMs);
}
