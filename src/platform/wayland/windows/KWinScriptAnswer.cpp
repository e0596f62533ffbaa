// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/windows/KWinScriptAnswer.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QtDebug>

// Receives a window list over D-Bus in one thread and hands it to a waiter in another. Windows()
// checks the sender, then the token, and stores the text under mutex_; wait() sleeps on arrived_
// until the text is there or the deadline passes.
KWinScriptAnswer::KWinScriptAnswer(QString kwin, QString token) : kwin_(std::move(kwin)), token_(std::move(token)) {}

namespace {
const QString connectionName = QStringLiteral("vistel-kwin-script-answer");
} // namespace

QString KWinScriptAnswer::showOnTheBus() {
  QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, connectionName);
  // Exports scriptable slots only, so callers on the bus reach Windows() but not the invokable
  // methods.
  if (!bus.isConnected() ||
      !bus.registerObject(QString::fromLatin1(path), this, QDBusConnection::ExportScriptableSlots)) {
    return {};
  }
  return bus.baseService();
}

void KWinScriptAnswer::leaveTheBus() {
  QDBusConnection::disconnectFromBus(connectionName);
}

std::optional<QString> KWinScriptAnswer::wait(const QDeadlineTimer &deadline) {
  const QMutexLocker lock(&mutex_);
  // Checked again after each wake-up, since a wait can end without an answer; one that came
  // earlier returns at once.
  while (!answer_ && !deadline.hasExpired()) {
    arrived_.wait(&mutex_, deadline);
  }
  return answer_;
}

void KWinScriptAnswer::Windows(const QString &token, const QString &windows) {
  if (!calledFromDBus()) {
    return;
  }
  if (message().service() != kwin_) {
    qWarning().noquote() << "A window list from" << message().service() << "was ignored: it is not KWin";
    sendErrorReply(QDBusError::AccessDenied, QStringLiteral("Only KWin answers here"));
    return;
  }
  if (token != token_) {
    sendErrorReply(QDBusError::InvalidArgs, QStringLiteral("No such request"));
    return;
  }
  const QMutexLocker lock(&mutex_);
  // The first answer stands; later ones are ignored.
  if (!answer_) {
    answer_ = windows;
    arrived_.wakeAll();
  }
}
