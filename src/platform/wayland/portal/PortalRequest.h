// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <chrono>
#include <functional>

class QDBusError;
class QDBusMessage;

// One request to a method of the desktop's portal that answers later with a Response
// signal on a request object. Listening starts where the portal will answer before the call
// goes out, so no answer slips by; an older portal that names another path is followed there.
class PortalRequest : public QObject {
  Q_OBJECT

public:
  enum class Trouble {
    noBus,    // there is no session bus
    unheard,  // the answer cannot be listened for
    timedOut, // the call's reply did not come in time
    failed,   // the portal answered the call with an error
  };
  using Answered = std::function<void(uint response, const QVariantMap &results)>;
  using Failed = std::function<void(Trouble trouble, const QString &message)>;

  // Tells `answered` the portal's response or `failed` what went wrong, once, on `bus`.
  PortalRequest(QDBusConnection bus, Answered answered, Failed failed);
  ~PortalRequest() override;
  PortalRequest(const PortalRequest &) = delete;
  PortalRequest &operator=(const PortalRequest &) = delete;

  // Calls `method` of the portal's `interface` with `arguments`, whose last is the options
  // (given a fresh handle token); the call's reply may take `timeout`.
  void send(const QString &interface, const QString &method, QVariantList arguments, std::chrono::milliseconds timeout);
  // Asks the portal to drop the request; nothing is told after.
  void close();

private Q_SLOTS:
  void responded(uint response, const QVariantMap &results);
  void calledBack(const QDBusMessage &reply);
  void calledBackWithError(const QDBusError &error, const QDBusMessage &call);

private: // NOLINT(readability-redundant-access-specifiers): Q_SLOTS is empty to the compiler, not to moc
  bool listenAt(const QString &path);
  void stopListening();
  void fail(Trouble trouble, const QString &message);

  QDBusConnection bus_;
  Answered answered_;
  Failed failed_;
  QString path_;
  bool listening_ = false;
  bool done_ = false;
};
