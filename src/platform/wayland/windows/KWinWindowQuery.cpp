// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/windows/KWinWindowQuery.h"

#include "platform/linux/PrivateFolder.h"
#include "platform/wayland/windows/KWinScriptAnswer.h"
#include "platform/wayland/windows/KWinWindowScript.h"
#include "platform/wayland/windows/KWinWindows.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QThread>
#include <QUuid>
#include <QtDebug>
#include <algorithm>

namespace {

// Gets the window list by having KWin run a script that calls back into this process. windows()
// finds KWin's connection and sets the deadline; ask() then puts the answer object on the bus,
// writes the script, has it loaded and run, waits, and unloads it. The answer object must be on
// the bus before the script is written, because the script's text holds that connection's name.
// The blocking calls to KWin and the wait for the answer draw on the same deadline.
const QString scriptingPath = QStringLiteral("/Scripting");
const QString scriptingInterface = QStringLiteral("org.kde.kwin.Scripting");
const QString scriptInterface = QStringLiteral("org.kde.kwin.Script");
constexpr std::chrono::minutes quietAfterTimeout{1};

int remainingMs(const QDeadlineTimer &deadline) {
  // Once the deadline has passed, 0 remains; the call then still gets 1 ms and fails soon.
  return static_cast<int>(std::max<qint64>(1, deadline.remainingTime()));
}

QDBusMessage callKWin(const QString &path, const QString &interface, const QString &method,
                      const QVariantList &arguments, const QDeadlineTimer &deadline) {
  QDBusMessage message =
      QDBusMessage::createMethodCall(QString::fromLatin1(KWinWindowQuery::service), path, interface, method);
  message.setArguments(arguments);
  return QDBusConnection::sessionBus().call(message, QDBus::Block, remainingMs(deadline));
}

// Anything but a proper reply counts as a failure, including a call that timed out.
bool failed(const QDBusMessage &reply, const char *what) {
  if (reply.type() == QDBusMessage::ReplyMessage) {
    return false;
  }
  qWarning().noquote() << "KWin" << what << "the window script:" << reply.errorName() << reply.errorMessage();
  return true;
}

// Plasma 6 shows a loaded script at /Scripting/Script<id>, Plasma 5 at /<id>.
bool runScript(int id, const QDeadlineTimer &deadline) {
  for (const QString &path : {QStringLiteral("/Scripting/Script%1"), QStringLiteral("/%1")}) {
    const QDBusMessage reply = callKWin(path.arg(id), scriptInterface, QStringLiteral("run"), {}, deadline);
    if (reply.type() == QDBusMessage::ReplyMessage) {
      return true;
    }
    // Only an unknown object or method means the script may be at the other path. Any other error
    // comes from the right place or from a timeout, so trying on would not help.
    if (reply.errorName() != QLatin1String("org.freedesktop.DBus.Error.UnknownObject") &&
        reply.errorName() != QLatin1String("org.freedesktop.DBus.Error.UnknownMethod")) {
      return !failed(reply, "did not run");
    }
  }
  qWarning() << "KWin shows the loaded window script nowhere it is looked for";
  return false;
}

// The answer's object on a bus connection of its own, both in a thread of their own, for
// the time of one request: calls to it arrive while the main thread waits, even before
// the main thread ever ran its event loop (a one-shot capture).
class AnswerOnTheBus {
public:
  AnswerOnTheBus(const QString &kwin, const QString &token) : answer_(kwin, token) {
    // Moved before the thread starts, so that showOnTheBus() runs there and the thread's event
    // loop can deliver the calls to Windows().
    answer_.moveToThread(&thread_);
    thread_.start();
    // Blocks until the slot has returned, so service_ is set when the constructor ends. The thread
    // must already be running, or this would wait forever.
    QMetaObject::invokeMethod(&answer_, "showOnTheBus", Qt::BlockingQueuedConnection, Q_RETURN_ARG(QString, service_));
  }
  ~AnswerOnTheBus() {
    // The connection is closed in the answer's thread while its event loop still runs; after
    // quit() the call would never be handled. wait() then makes sure that nothing uses answer_
    // when the members are destroyed.
    QMetaObject::invokeMethod(&answer_, "leaveTheBus", Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
  }
  AnswerOnTheBus(const AnswerOnTheBus &) = delete;
  AnswerOnTheBus &operator=(const AnswerOnTheBus &) = delete;

  // The unique name of the connection the answer is taken on; empty when there is none.
  const QString &service() const { return service_; }
  KWinScriptAnswer &answer() { return answer_; }

private:
  KWinScriptAnswer answer_;
  QThread thread_;
  QString service_;
};

// The script's file: this user's alone, gone with the request.
std::unique_ptr<QTemporaryFile> scriptFile(const QString &text) {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QStringLiteral("/vistel");
  if (!preparePrivateFolder(folder)) {
    return nullptr;
  }
  auto file = std::make_unique<QTemporaryFile>(folder + QStringLiteral("/kwin-windows-XXXXXX.js"));
  // Flushed here so that a failed write is noticed before KWin is given the file.
  if (!file->open() || file->write(text.toUtf8()) < 0 || !file->flush()) {
    qWarning().noquote() << "Cannot write the window script for KWin:" << file->errorString();
    return nullptr;
  }
  // Closing leaves the file on disk; it is removed when the QTemporaryFile is destroyed.
  file->close();
  return file;
}

std::optional<std::vector<SwayWindow>> ask(const QString &kwin, const QDeadlineTimer &deadline) {
  // Fresh for each request: it ties the answer to this request and makes the plugin name unique,
  // so a late answer to an earlier request does not match.
  const QString token = QUuid::createUuid().toString(QUuid::Id128);
  AnswerOnTheBus onTheBus(kwin, token);
  if (onTheBus.service().isEmpty()) {
    qWarning() << "The answer of KWin's window script has no place on the session bus";
    return std::nullopt;
  }
  const KWinCallback callback{onTheBus.service(), QString::fromLatin1(KWinScriptAnswer::path),
                              QString::fromLatin1(KWinScriptAnswer::interface),
                              QString::fromLatin1(KWinScriptAnswer::method)};
  // Held until ask() returns, since KWin reads the script by its file name.
  const std::unique_ptr<QTemporaryFile> file = scriptFile(kwinWindowScript(callback, token));
  if (!file) {
    return std::nullopt;
  }
  const QString pluginName = QStringLiteral("vistel-windows-") + token;
  const QDBusMessage loaded = callKWin(scriptingPath, scriptingInterface, QStringLiteral("loadScript"),
                                       {file->fileName(), pluginName}, deadline);
  if (failed(loaded, "did not load")) {
    return std::nullopt;
  }
  const int id = loaded.arguments().value(0).toInt();
  if (id < 0) {
    qWarning() << "KWin did not load the window script: one of its name is loaded already";
    return std::nullopt;
  }
  const bool ran = runScript(id, deadline);
  // Waiting makes sense only for a script that ran. An answer that arrived before run() returned
  // is already stored, and wait() hands it over at once.
  const std::optional<QString> answer = ran ? onTheBus.answer().wait(deadline) : std::nullopt;
  // Unloaded whatever came of it; KWin's reply is not waited for.
  QDBusMessage unload = QDBusMessage::createMethodCall(QString::fromLatin1(KWinWindowQuery::service), scriptingPath,
                                                       scriptingInterface, QStringLiteral("unloadScript"));
  unload.setArguments({pluginName});
  QDBusConnection::sessionBus().call(unload, QDBus::NoBlock);
  if (!answer) {
    if (ran) {
      qWarning() << "KWin's window script did not answer in time";
    }
    return std::nullopt;
  }
  // Text that is not valid JSON gives a null document, which is no array either.
  const QJsonDocument list = QJsonDocument::fromJson(answer->toUtf8());
  if (!list.isArray()) {
    qWarning() << "KWin's window script answered something that is no window list";
    return std::nullopt;
  }
  return kwinWindows(list);
}

} // namespace

bool KWinWindowQuery::offered() {
  const QDBusConnectionInterface *bus = QDBusConnection::sessionBus().interface();
  // Without a session bus there is no interface to ask, and KWin counts as absent.
  return bus != nullptr && bus->isServiceRegistered(QString::fromLatin1(service)).value();
}

std::optional<std::vector<SwayWindow>> KWinWindowQuery::windows(std::chrono::milliseconds timeout) {
  // Shared by all calls and expired at first, so the first request goes through.
  static QDeadlineTimer quiet(0);
  if (!quiet.hasExpired()) {
    return std::nullopt;
  }
  const QDBusConnectionInterface *bus = QDBusConnection::sessionBus().interface();
  // The owner's unique name, of the form ":1.23", is needed rather than the service name: D-Bus
  // gives the sender of a message by its unique name, and Windows() compares against that.
  const QString kwin = bus != nullptr ? bus->serviceOwner(QString::fromLatin1(service)).value() : QString();
  if (kwin.isEmpty()) {
    return std::nullopt;
  }
  const QDeadlineTimer deadline(timeout);
  std::optional<std::vector<SwayWindow>> windows = ask(kwin, deadline);
  // Only a request that used up its time starts the pause. A quick refusal leaves the next call
  // free to ask again, while after a timeout calls return none for a minute.
  if (!windows && deadline.hasExpired()) {
    quiet = QDeadlineTimer(quietAfterTimeout);
  }
  return windows;
}
