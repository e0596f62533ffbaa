// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/capture/KWinScreenShot.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QDBusUnixFileDescriptor>
#include <QDeadlineTimer>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

const QString refusedError = QStringLiteral("org.kde.KWin.ScreenShot2.Error.NoAuthorized");
constexpr qsizetype largestPicture = qsizetype(1) << 30;

// Closes a descriptor when it goes out of scope.
class Descriptor {
public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() { reset(); }
  Descriptor(const Descriptor &) = delete;
  Descriptor &operator=(const Descriptor &) = delete;
  int get() const { return fd_; }
  void reset() {
    if (fd_ >= 0) {
      ::close(fd_);
      fd_ = -1;
    }
  }

private:
  int fd_;
};

// Reads what the writer puts into the pipe while the call runs. Done once the writer
// closed the pipe, or once the answer came and as many bytes as it announced arrived.
// False when the deadline passes first or the writer sends more than any picture holds.
bool readPicture(int fd, QDBusPendingCall &pending, QByteArray &bytes, const QDeadlineTimer &deadline) {
  constexpr int slice = 20; // ms between looks at the answer
  char chunk[65536];
  bool released = false;
  for (;;) {
    if (pending.isFinished()) {
      const QDBusPendingReply<QVariantMap> reply = pending;
      if (reply.isError()) {
        return true;
      }
      // The call keeps a copy of the write end open until it is let go: let it go, so
      // the pipe ends when KWin closes its end.
      if (!released) {
        pending = QDBusPendingCall::fromCompletedCall(reply.reply());
        released = true;
      }
      const QVariantMap results = reply.value();
      const qsizetype announced = static_cast<qsizetype>(results.value(QStringLiteral("stride")).toUInt()) *
                                  results.value(QStringLiteral("height")).toUInt();
      if (bytes.size() >= announced) {
        return true;
      }
    }
    if (deadline.hasExpired()) {
      return false;
    }
    pollfd watched{fd, POLLIN, 0};
    const int ready = ::poll(&watched, 1, static_cast<int>(std::min<qint64>(slice, deadline.remainingTime())));
    if (ready <= 0) {
      continue; // nothing yet, or a signal
    }
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got == 0) {
      return true;
    }
    if (got < 0) {
      if (errno == EINTR || errno == EAGAIN) {
        continue;
      }
      return false;
    }
    bytes.append(chunk, got);
    if (bytes.size() > largestPicture) {
      return false;
    }
  }
}

KWinScreenShot::Failure failure(const QString &text) {
  return {false, text};
}

} // namespace

KWinScreenShot::KWinScreenShot(std::chrono::milliseconds timeout) : timeout_(timeout) {}

bool KWinScreenShot::offered() {
  const QDBusConnectionInterface *bus = QDBusConnection::sessionBus().interface();
  return bus != nullptr && bus->isServiceRegistered(QString::fromLatin1(service)).value();
}

KWinScreenShot::Result KWinScreenShot::captureScreen(const QString &outputName, bool withCursor) const {
  return call(QStringLiteral("CaptureScreen"), {outputName},
              {{QStringLiteral("include-cursor"), withCursor}, {QStringLiteral("native-resolution"), true}});
}

KWinScreenShot::Result KWinScreenShot::captureArea(const QRect &logical, bool withCursor) const {
  return call(QStringLiteral("CaptureArea"),
              {logical.x(), logical.y(), static_cast<uint>(logical.width()), static_cast<uint>(logical.height())},
              {{QStringLiteral("include-cursor"), withCursor}, {QStringLiteral("native-resolution"), true}});
}

KWinScreenShot::Result KWinScreenShot::call(const QString &method, QVariantList arguments,
                                            const QVariantMap &options) const {
  const QDeadlineTimer deadline(timeout_);
  int ends[2] = {-1, -1};
  if (::pipe2(ends, O_CLOEXEC) != 0) {
    return failure(QCoreApplication::translate("KWinScreenShot", "no pipe for KWin's picture: %1")
                       .arg(QString::fromLocal8Bit(strerror(errno))));
  }
  Descriptor readEnd(ends[0]);
  Descriptor writeEnd(ends[1]);
  // Only this side's end waits for nothing: KWin writes into a blocking pipe.
  if (::fcntl(readEnd.get(), F_SETFL, O_NONBLOCK) != 0) {
    return failure(QCoreApplication::translate("KWinScreenShot", "no pipe for KWin's picture: %1")
                       .arg(QString::fromLocal8Bit(strerror(errno))));
  }
  QDBusMessage message = QDBusMessage::createMethodCall(QString::fromLatin1(service), QString::fromLatin1(path),
                                                        QString::fromLatin1(interface), method);
  arguments << options << QVariant::fromValue(QDBusUnixFileDescriptor(writeEnd.get()));
  message.setArguments(arguments);
  QDBusPendingCall pending =
      QDBusConnection::sessionBus().asyncCall(message, static_cast<int>(deadline.remainingTime()));
  // Only the copy KWin received may stay open, or the pipe never ends.
  message = QDBusMessage();
  arguments.clear();
  writeEnd.reset();
  // KWin may write before or after it answers.
  QByteArray bytes;
  const bool read = readPicture(readEnd.get(), pending, bytes, deadline);
  const Failure noAnswer =
      failure(QCoreApplication::translate("KWinScreenShot", "KWin did not answer within %1 seconds")
                  .arg(timeout_.count() / 1000.0));
  if (!pending.isFinished()) {
    return noAnswer;
  }
  const QDBusPendingReply<QVariantMap> reply = pending;
  if (reply.isError() && (reply.error().type() == QDBusError::NoReply || reply.error().type() == QDBusError::Timeout ||
                          reply.error().type() == QDBusError::TimedOut)) {
    return noAnswer;
  }
  if (reply.isError()) {
    const QDBusError error = reply.error();
    return Failure{error.name() == refusedError, error.message().isEmpty() ? error.name() : error.message()};
  }
  if (!read) {
    return failure(QCoreApplication::translate("KWinScreenShot", "KWin did not send the whole picture in time"));
  }
  const QVariantMap results = reply.value();
  if (results.value(QStringLiteral("type")).toString() != QLatin1String("raw")) {
    return failure(QCoreApplication::translate("KWinScreenShot", "KWin sent a picture of a kind Vistel does not read"));
  }
  const auto width = results.value(QStringLiteral("width")).toUInt();
  const auto height = results.value(QStringLiteral("height")).toUInt();
  const auto stride = results.value(QStringLiteral("stride")).toUInt();
  const auto format = static_cast<QImage::Format>(results.value(QStringLiteral("format")).toUInt());
  const bool knownFormat = format > QImage::Format_Invalid && format < QImage::NImageFormats;
  if (width == 0 || height == 0 || !knownFormat ||
      stride < width * (QImage::toPixelFormat(format).bitsPerPixel() / 8) ||
      static_cast<qsizetype>(stride) * height > bytes.size()) {
    return failure(
        QCoreApplication::translate("KWinScreenShot", "KWin sent a picture that does not match its description"));
  }
  const QImage view(reinterpret_cast<const uchar *>(bytes.constData()), static_cast<int>(width),
                    static_cast<int>(height), static_cast<qsizetype>(stride), format);
  return view.convertToFormat(QImage::Format_RGB32);
}
