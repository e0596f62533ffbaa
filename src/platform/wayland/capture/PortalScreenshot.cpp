// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/capture/PortalScreenshot.h"

#include "platform/wayland/portal/DesktopPortal.h"
#include "platform/wayland/portal/PortalRequest.h"
#include "platform/wayland/portal/StoredPermission.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QObject>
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

const QString screenshotInterface = QStringLiteral("org.freedesktop.portal.Screenshot");
constexpr qint64 largestFile = qint64(1) << 30;
// While the desktop asks the user, the user takes the time they need: this long at most.
constexpr std::chrono::minutes userPatience(5);
constexpr std::chrono::seconds storePatience(1);

// The user's stored answer for Vistel's screenshots, as the portal reads it. Vistel gives the
// screenshot portal no id of its own: GNOME shows its question to a program with an id only
// while that program has the keyboard focus, which a capture from the tray never has.
StoredPermission::Answer storedAnswer(const QDBusConnection &bus) {
  return StoredPermission::lookup(bus, QStringLiteral("screenshot"), QStringLiteral("screenshot"), QString(),
                                  storePatience);
}

PortalScreenshot::Failure failure(const QString &text) {
  return {false, text};
}

// Folders whose files are scratch copies, not the user's own pictures.
bool inTemporaryFolder(const QString &path) {
  QStringList folders{QDir::tempPath(), QStringLiteral("/tmp"), QStringLiteral("/var/tmp"),
                      QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation),
                      QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)};
  const QString folder = QFileInfo(path).absolutePath();
  // The added slash keeps "/tmpfiles" from counting as "/tmp", while "/tmp/a" matches. An empty
  // candidate is skipped, since with the slash it would match every absolute path.
  return std::any_of(folders.begin(), folders.end(), [&](const QString &candidate) {
    return !candidate.isEmpty() && (folder == candidate || folder.startsWith(candidate + QLatin1Char('/')));
  });
}

qint64 milliseconds(const struct statx_timestamp &time) {
  return time.tv_sec * 1000 + time.tv_nsec / 1000000;
}

// Whether the open file came into being at or after `moment`: made for the request then.
// The kernel stamps files with a clock a tick behind; false where the file system keeps no
// birth time.
bool bornSince(int fd, const QDateTime &moment) {
  constexpr qint64 tick = 50;
  struct statx born {};
  if (::statx(fd, "", AT_EMPTY_PATH, STATX_BTIME, &born) != 0 || (born.stx_mask & STATX_BTIME) == 0) {
    return false;
  }
  return milliseconds(born.stx_btime) >= moment.toMSecsSinceEpoch() - tick;
}

// One request: asks, and gives up at the time limit; where the portal will first ask the
// user (no answer of theirs is stored), it waits for the user.
class ScreenshotRequest : public QObject {
public:
  // Asks and listens on `bus`; the answer comes in this object's thread. `asking` is set
  // once it is known that the user is asked.
  ScreenshotRequest(QDBusConnection bus, std::chrono::milliseconds timeout, PortalScreenshot::Completion completion,
                    std::shared_ptr<std::atomic<bool>> asking = nullptr);
  void start();

private:
  void answered(uint response, const QVariantMap &results);
  void failed(PortalRequest::Trouble trouble, const QString &message);
  // Fails on the next turn of the event loop, as an answer would come.
  void failSoon(const QString &text);
  void timedOut();
  void finish(PortalScreenshot::Result result);

  QDBusConnection bus_;
  std::chrono::milliseconds limit_;
  PortalRequest request_;
  PortalScreenshot::Completion completion_;
  std::shared_ptr<std::atomic<bool>> asking_;
  QTimer timeout_;
  QDateTime started_;
  // Set only by failSoon(); tells timedOut() that the timer fired to deliver this text, not
  // because time ran out.
  std::optional<QString> earlyFailure_;
  bool finished_ = false;
};

} // namespace

bool PortalScreenshot::offered(std::chrono::milliseconds timeout) {
  return DesktopPortal::offers(screenshotInterface, timeout);
}

// Nobody keeps the pointer: the request deletes itself in finish(), so each path through it has to
// end there.
void PortalScreenshot::take(std::chrono::milliseconds timeout, Completion completion) {
  auto *request = new ScreenshotRequest(QDBusConnection::sessionBus(), timeout, std::move(completion));
  request->start();
}

PortalScreenshot::Result PortalScreenshot::takeWaiting(std::chrono::milliseconds timeout) {
  // Shared with the thread, which outlives a wait that gave up.
  auto answer = std::make_shared<std::optional<Result>>();
  auto asking = std::make_shared<std::atomic<bool>>(false);
  static std::atomic<int> requests{0};
  const QString name = QStringLiteral("vistel-portal-screenshot-%1").arg(++requests);
  std::unique_ptr<QThread> thread(QThread::create([timeout, name, answer, asking] {
    {
      QEventLoop loop;
      auto *request = new ScreenshotRequest(
          QDBusConnection::connectToBus(QDBusConnection::SessionBus, name), timeout,
          [&loop, answer](Result result) {
            *answer = std::move(result);
            loop.quit();
          },
          asking);
      request->start();
      loop.exec();
    }
    QDBusConnection::disconnectFromBus(name);
  }));
  thread->start();
  // The request gives up at its time limit, or the user's; the grace covers making the
  // connection.
  constexpr std::chrono::seconds grace(1);
  constexpr std::chrono::milliseconds poll(100);
  const auto begun = std::chrono::steady_clock::now();
  while (!thread->wait(QDeadlineTimer(poll)) &&
         std::chrono::steady_clock::now() - begun <
             (asking->load() ? std::chrono::milliseconds(userPatience) : timeout) + grace) {
  }
  if (thread->isFinished() && *answer) {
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

ScreenshotRequest::ScreenshotRequest(QDBusConnection bus, std::chrono::milliseconds timeout,
                                     PortalScreenshot::Completion completion, std::shared_ptr<std::atomic<bool>> asking)
    : bus_(bus), limit_(timeout),
      request_(
          std::move(bus), [this](uint response, const QVariantMap &results) { answered(response, results); },
          [this](PortalRequest::Trouble trouble, const QString &message) { failed(trouble, message); }),
      completion_(std::move(completion)), asking_(std::move(asking)) {
  timeout_.setSingleShot(true);
  timeout_.setInterval(timeout);
  connect(&timeout_, &QTimer::timeout, this, &ScreenshotRequest::timedOut);
}

// Reuses the time limit's timer with an interval of 0. timedOut() therefore has to look at
// earlyFailure_ before it builds a message from the interval.
void ScreenshotRequest::failSoon(const QString &text) {
  earlyFailure_ = text;
  timeout_.start(0);
}

void ScreenshotRequest::timedOut() {
  if (earlyFailure_) {
    finish(failure(*earlyFailure_));
    return;
  }
  // The message counts whole seconds, rounded down: an interval of 1500 ms reads as 1.
  request_.close();
  finish(failure(QCoreApplication::translate("PortalScreenshot",
                                             "the desktop's screenshot portal did not answer within %1 seconds")
                     .arg(timeout_.interval() / 1000)));
}

void ScreenshotRequest::start() {
  // Before the portal asks the user whether Vistel may take screenshots, it may not answer
  // at all (xdg-desktop-portal before 1.17 replies to the call only after the dialog): the
  // user's answer is waited for then, and the time limit holds for a portal that asks none.
  const bool userAsked = storedAnswer(bus_) == StoredPermission::Answer::unset;
  if (userAsked && asking_) {
    asking_->store(true);
  }
  timeout_.setInterval(userAsked ? std::chrono::milliseconds(userPatience) : limit_);
  timeout_.start();
  started_ = QDateTime::currentDateTimeUtc();
  request_.send(screenshotInterface, QStringLiteral("Screenshot"),
                {QString(), QVariantMap{{QStringLiteral("interactive"), false}, {QStringLiteral("modal"), false}}},
                std::chrono::milliseconds(timeout_.interval()));
}

void ScreenshotRequest::failed(PortalRequest::Trouble trouble, const QString &message) {
  switch (trouble) {
  case PortalRequest::Trouble::noBus:
    failSoon(QCoreApplication::translate("PortalScreenshot", "there is no session bus"));
    break;
  case PortalRequest::Trouble::unheard:
    failSoon(QCoreApplication::translate("PortalScreenshot", "the portal's answer cannot be heard"));
    break;
  // The request was given the same limit as timeout_, so either may run out first; both lead to
  // the same result.
  case PortalRequest::Trouble::timedOut:
    timedOut();
    break;
  case PortalRequest::Trouble::failed:
    finish(failure(
        QCoreApplication::translate("PortalScreenshot", "the desktop's screenshot portal failed: %1").arg(message)));
    break;
  }
}

void ScreenshotRequest::answered(uint response, const QVariantMap &results) {
  // 1: the user declined. 2: the user's "no", now or stored, or the portal's backend failed
  // (it crashed, or its dialog could not show): the store tells which.
  if (response == 1 || (response != 0 && storedAnswer(bus_) == StoredPermission::Answer::no)) {
    finish(PortalScreenshot::Failure{
        true, QCoreApplication::translate("PortalScreenshot", "the desktop refused to take a screenshot")});
    return;
  }
  if (response != 0) {
    finish(failure(QCoreApplication::translate("PortalScreenshot",
                                               "the desktop's screenshot portal failed and took no picture "
                                               "(response %1)")
                       .arg(response)));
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
  } else if (opened.st_mtim.tv_sec * 1000 + opened.st_mtim.tv_nsec / 1000000 <
             notBefore.addSecs(-1).toMSecsSinceEpoch()) {
    problem = QCoreApplication::translate("PortalScreenshot", "the portal's screenshot %1 is older than the request")
                  .arg(path);
  } else {
    QFile file;
    if (file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
      bytes = file.readAll();
    }
  }
  QImage image = problem.isEmpty() ? QImage::fromData(bytes) : QImage();
  // Only the very file read is removed: a scratch copy, or a picture the portal made for this
  // request among the user's files (GNOME's lands in ~/Pictures, the whole desktop each time).
  // A file there before the request is the user's and stays.
  struct stat named {};
  const bool portals = inTemporaryFolder(path) || (!image.isNull() && bornSince(fd, notBefore));
  if (problem.isEmpty() && portals && ::lstat(encoded.constData(), &named) == 0 && named.st_ino == opened.st_ino &&
      named.st_dev == opened.st_dev) {
    ::unlink(encoded.constData());
  }
  ::close(fd);
  if (!problem.isEmpty()) {
    return failure(problem);
  }
  if (image.isNull()) {
    return failure(
        QCoreApplication::translate("PortalScreenshot", "the portal's screenshot %1 is not a picture Vistel can read")
            .arg(path));
  }
  return image;
}

// The first outcome wins; later ones return at once. The completion is moved to the stack before
// it runs, so it no longer depends on this object, and the timer and request are stopped
// beforehand so neither reports again.
void ScreenshotRequest::finish(PortalScreenshot::Result result) {
  if (finished_) {
    return;
  }
  finished_ = true;
  timeout_.stop();
  request_.close();
  PortalScreenshot::Completion completion = std::move(completion_);
  deleteLater();
  completion(std::move(result));
}
