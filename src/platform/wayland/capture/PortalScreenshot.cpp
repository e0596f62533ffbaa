// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/capture/PortalScreenshot.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QVariantMap>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString screenshotInterface = QStringLiteral("org.freedesktop.portal.Screenshot");
const QString requestInterface = QStringLiteral("org.freedesktop.portal.Request");
constexpr qint64 largestFile = qint64(1) << 30;

PortalScreenshot::Failure failure(const QString &text) {
  return {false, text};
}

// Folders whose files are scratch copies, not the user's own pictures.
bool inTemporaryFolder(const QString &path) {
  QStringList folders{QDir::tempPath(), QStringLiteral("/tmp"), QStringLiteral("/var/tmp"),
                      QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation),
                      QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)};
  const QString folder = QFileInfo(path).absolutePath();
  return std::any_of(folders.begin(), folders.end(), [&](const QString &candidate) {
    return !candidate.isEmpty() && (folder == candidate || folder.startsWith(candidate + QLatin1Char('/')));
  });
}

// One request: listens for the portal's answer, asks, and gives up at the time limit.
class PortalRequest : public QObject {
  Q_OBJECT

public:
  // Asks and listens on `bus`; the answer comes in this object's thread.
  PortalRequest(QDBusConnection bus, std::chrono::milliseconds timeout, PortalScreenshot::Completion completion);
  void start();

private Q_SLOTS:
  void answered(uint response, const QVariantMap &results);
  void calledBack(const QDBusMessage &reply);
  void calledBackWithError(const QDBusError &error, const QDBusMessage &call);

private: // NOLINT(readability-redundant-access-specifiers): Q_SLOTS is empty to the compiler, not to moc
  bool listenAt(const QString &handle);
  // Fails on the next turn of the event loop, as an answer would come.
  void failSoon(const QString &text);
  void timedOut();
  void finish(PortalScreenshot::Result result);

  QDBusConnection bus_;
  PortalScreenshot::Completion completion_;
  QTimer timeout_;
  QString handle_;
  QDateTime started_;
  std::optional<QString> earlyFailure_;
  bool finished_ = false;
};

} // namespace

bool PortalScreenshot::offered(std::chrono::milliseconds timeout) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    return false;
  }
  QDBusMessage get = QDBusMessage::createMethodCall(
      portalService, portalPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
  get.setArguments({screenshotInterface, QStringLiteral("version")});
  const QDBusMessage reply = bus.call(get, QDBus::Block, static_cast<int>(timeout.count()));
  return reply.type() == QDBusMessage::ReplyMessage;
}

void PortalScreenshot::take(std::chrono::milliseconds timeout, Completion completion) {
  auto *request = new PortalRequest(QDBusConnection::sessionBus(), timeout, std::move(completion));
  request->start();
}

PortalScreenshot::Result PortalScreenshot::takeWaiting(std::chrono::milliseconds timeout) {
  // Shared with the thread, which outlives a wait that gave up.
  auto answer = std::make_shared<std::optional<Result>>();
  static std::atomic<int> requests{0};
  const QString name = QStringLiteral("vistel-portal-screenshot-%1").arg(++requests);
  std::unique_ptr<QThread> thread(QThread::create([timeout, name, answer] {
    {
      QEventLoop loop;
      auto *request = new PortalRequest(QDBusConnection::connectToBus(QDBusConnection::SessionBus, name), timeout,
                                        [&loop, answer](Result result) {
                                          *answer = std::move(result);
                                          loop.quit();
                                        });
      request->start();
      loop.exec();
    }
    QDBusConnection::disconnectFromBus(name);
  }));
  thread->start();
  // The request gives up at its time limit; the grace covers making the connection.
  constexpr std::chrono::seconds grace(1);
  if (thread->wait(QDeadlineTimer(timeout + grace)) && *answer) {
    return std::move(**answer);
  }
  if (!thread->isFinished()) {
    QThread *running = thread.release();
    QObject::connect(running, &QThread::finished, running, &QObject::deleteLater);
    if (running->isFinished()) {
      running->deleteLater();
    }
  }
  return failure(QCoreApplication::translate("PortalScreenshot",
                                             "the desktop's screenshot portal did not answer within %1 seconds")
                     .arg(std::chrono::duration_cast<std::chrono::seconds>(timeout).count()));
}

PortalRequest::PortalRequest(QDBusConnection bus, std::chrono::milliseconds timeout,
                             PortalScreenshot::Completion completion)
    : bus_(std::move(bus)), completion_(std::move(completion)) {
  timeout_.setSingleShot(true);
  timeout_.setInterval(timeout);
  connect(&timeout_, &QTimer::timeout, this, &PortalRequest::timedOut);
}

void PortalRequest::failSoon(const QString &text) {
  earlyFailure_ = text;
  timeout_.start(0);
}

void PortalRequest::timedOut() {
  if (earlyFailure_) {
    finish(failure(*earlyFailure_));
    return;
  }
  if (!handle_.isEmpty()) {
    bus_.call(QDBusMessage::createMethodCall(portalService, handle_, requestInterface, QStringLiteral("Close")),
              QDBus::NoBlock);
  }
  finish(failure(QCoreApplication::translate("PortalScreenshot",
                                             "the desktop's screenshot portal did not answer within %1 seconds")
                     .arg(timeout_.interval() / 1000)));
}

void PortalRequest::start() {
  timeout_.start();
  started_ = QDateTime::currentDateTimeUtc();
  if (!bus_.isConnected()) {
    failSoon(QCoreApplication::translate("PortalScreenshot", "there is no session bus"));
    return;
  }
  // The answer comes as a signal on a path made from this connection's name and a token:
  // listening there before asking means no answer slips by.
  const QString token = QStringLiteral("vistel%1").arg(QRandomGenerator::global()->generate());
  QString sender = bus_.baseService().mid(1);
  sender.replace(QLatin1Char('.'), QLatin1Char('_'));
  if (!listenAt(QStringLiteral("%1/request/%2/%3").arg(portalPath, sender, token))) {
    failSoon(QCoreApplication::translate("PortalScreenshot", "the portal's answer cannot be heard"));
    return;
  }
  QDBusMessage call =
      QDBusMessage::createMethodCall(portalService, portalPath, screenshotInterface, QStringLiteral("Screenshot"));
  call.setArguments({QString(), QVariantMap{{QStringLiteral("handle_token"), token},
                                            {QStringLiteral("interactive"), false},
                                            {QStringLiteral("modal"), false}}});
  bus_.callWithCallback(call, this, SLOT(calledBack(QDBusMessage)), SLOT(calledBackWithError(QDBusError, QDBusMessage)),
                        static_cast<int>(timeout_.interval()));
}

bool PortalRequest::listenAt(const QString &handle) {
  if (!handle_.isEmpty()) {
    bus_.disconnect(portalService, handle_, requestInterface, QStringLiteral("Response"), this,
                    SLOT(answered(uint, QVariantMap)));
  }
  handle_ = handle;
  return bus_.connect(portalService, handle_, requestInterface, QStringLiteral("Response"), this,
                      SLOT(answered(uint, QVariantMap)));
}

void PortalRequest::calledBack(const QDBusMessage &reply) {
  // Older portals choose the path themselves.
  const auto handle = reply.arguments().value(0).value<QDBusObjectPath>().path();
  if (!handle.isEmpty() && handle != handle_ && !listenAt(handle)) {
    finish(failure(QCoreApplication::translate("PortalScreenshot", "the portal's answer cannot be heard")));
  }
}

void PortalRequest::calledBackWithError(const QDBusError &error, const QDBusMessage &) {
  if (error.type() == QDBusError::NoReply || error.type() == QDBusError::Timeout ||
      error.type() == QDBusError::TimedOut) {
    timedOut();
    return;
  }
  finish(failure(QCoreApplication::translate("PortalScreenshot", "the desktop's screenshot portal failed: %1")
                     .arg(error.message())));
}

void PortalRequest::answered(uint response, const QVariantMap &results) {
  if (response != 0) {
    // 1: the user declined; 2: the desktop refused (a stored "no") or could not take it.
    finish(PortalScreenshot::Failure{
        true, QCoreApplication::translate("PortalScreenshot", "the desktop refused to take a screenshot")});
    return;
  }
  finish(PortalScreenshot::readAnswer(results.value(QStringLiteral("uri")).toString(), started_));
}

PortalScreenshot::Result PortalScreenshot::readAnswer(const QString &uri, const QDateTime &notBefore) {
  const QUrl url(uri);
  if (!url.isLocalFile()) {
    return failure(QCoreApplication::translate("PortalScreenshot", "the portal named no file for its screenshot"));
  }
  const QString path = url.toLocalFile();
  const QByteArray encoded = QFile::encodeName(path);
  const int fd = ::open(encoded.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    return failure(QCoreApplication::translate("PortalScreenshot", "the portal's screenshot %1 cannot be read: %2")
                       .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
  }
  struct stat opened {};
  QByteArray bytes;
  QString problem;
  if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_size > largestFile) {
    problem =
        QCoreApplication::translate("PortalScreenshot", "the portal's screenshot %1 is not a picture file").arg(path);
  } else if (opened.st_uid != ::getuid()) {
    problem =
        QCoreApplication::translate("PortalScreenshot", "the portal's screenshot %1 belongs to another user").arg(path);
  } else if (QDateTime::fromSecsSinceEpoch(opened.st_mtim.tv_sec, Qt::UTC) < notBefore.addSecs(-1)) {
    problem = QCoreApplication::translate("PortalScreenshot", "the portal's screenshot %1 is older than the request")
                  .arg(path);
  } else {
    QFile file;
    if (file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
      bytes = file.readAll();
    }
  }
  // Only the very file read, and only a scratch copy, is removed.
  struct stat named {};
  if (problem.isEmpty() && inTemporaryFolder(path) && ::lstat(encoded.constData(), &named) == 0 &&
      named.st_ino == opened.st_ino && named.st_dev == opened.st_dev) {
    ::unlink(encoded.constData());
  }
  ::close(fd);
  if (!problem.isEmpty()) {
    return failure(problem);
  }
  QImage image = QImage::fromData(bytes);
  if (image.isNull()) {
    return failure(
        QCoreApplication::translate("PortalScreenshot", "the portal's screenshot %1 is not a picture Vistel can read")
            .arg(path));
  }
  return image;
}

void PortalRequest::finish(PortalScreenshot::Result result) {
  if (finished_) {
    return;
  }
  finished_ = true;
  timeout_.stop();
  if (!handle_.isEmpty()) {
    bus_.disconnect(portalService, handle_, requestInterface, QStringLiteral("Response"), this,
                    SLOT(answered(uint, QVariantMap)));
  }
  PortalScreenshot::Completion completion = std::move(completion_);
  deleteLater();
  completion(std::move(result));
}

#include "PortalScreenshot.moc"
