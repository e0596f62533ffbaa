// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDBusContext>
#include <QDeadlineTimer>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QWaitCondition>
#include <optional>

// Takes the answer of one KWin script on the session bus: only from KWin's own connection
// and only with the token of the request in flight; any other caller gets an error. Lives
// in a thread of its own, so the main thread can wait for the answer without running its
// event loop.
class KWinScriptAnswer : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.vistel.KWinScriptAnswer")

public:
  static constexpr const char *path = "/org/vistel/KWinScriptAnswer";
  static constexpr const char *interface = "org.vistel.KWinScriptAnswer";
  static constexpr const char *method = "Windows";

  // `kwin`: the unique bus name of KWin's connection; `token`: the request's own.
  KWinScriptAnswer(QString kwin, QString token);

  // Shows this object on a session bus connection of its own, made in this object's
  // thread; the connection's unique name, or empty when there is none.
  Q_INVOKABLE QString showOnTheBus();
  // Closes that connection.
  Q_INVOKABLE void leaveTheBus();

  // The answer KWin handed over, once it came; none when the deadline passes first.
  std::optional<QString> wait(const QDeadlineTimer &deadline);

public Q_SLOTS: // NOLINT(readability-redundant-access-specifiers): Q_SLOTS is empty to the compiler, not to moc
  Q_SCRIPTABLE void Windows(const QString &token, const QString &windows);

private:
  const QString kwin_;
  const QString token_;
  QMutex mutex_;
  QWaitCondition arrived_;
  std::optional<QString> answer_;
};
