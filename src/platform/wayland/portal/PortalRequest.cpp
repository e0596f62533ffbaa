// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/portal/PortalRequest.h"

#include "platform/wayland/portal/DesktopPortal.h"

#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QRandomGenerator>

namespace {

// Makes one asynchronous portal call and reports its outcome through one of two callbacks. send()
// subscribes to the Response signal before it makes the call, so that a quick answer is not
// missed. The method's reply only confirms or corrects the path listened on; the result itself
// comes with the signal. done_ ensures that whichever comes first, answer, failure or close(),
// silences the rest.
const QString requestInterface = QStringLiteral("org.freedesktop.portal.Request");
const QString responseSignal = QStringLiteral("Response");

} // namespace

PortalRequest::PortalRequest(QDBusConnection bus, Answered answered, Failed failed)
    : bus_(std::move(bus)), answered_(std::move(answered)), failed_(std::move(failed)) {}

PortalRequest::~PortalRequest() {
  stopListening();
}

void PortalRequest::send(const QString &interface, const QString &method, QVariantList arguments,
                         std::chrono::milliseconds timeout) {
  if (!bus_.isConnected()) {
    fail(Trouble::noBus, QString());
    return;
  }
  // The answer comes on a path made from this connection's name and the token.
  const QString token = QStringLiteral("vistel%1").arg(QRandomGenerator::global()->generate());
  // The connection name :1.42 becomes 1_42, so token vistel7 gives a path ending in
  // /request/1_42/vistel7.
  QString sender = bus_.baseService().mid(1);
  sender.replace(QLatin1Char('.'), QLatin1Char('_'));
  if (!listenAt(QStringLiteral("%1/request/%2/%3").arg(DesktopPortal::objectPath(), sender, token))) {
    fail(Trouble::unheard, QString());
    return;
  }
  // The last argument must be the options map, because it is taken off, given the token and put
  // back. With no arguments a new map is sent.
  QVariantMap options = arguments.isEmpty() ? QVariantMap() : arguments.takeLast().toMap();
  options.insert(QStringLiteral("handle_token"), token);
  arguments << options;
  QDBusMessage call =
      QDBusMessage::createMethodCall(DesktopPortal::service(), DesktopPortal::objectPath(), interface, method);
  call.setArguments(arguments);
  bus_.callWithCallback(call, this, SLOT(calledBack(QDBusMessage)), SLOT(calledBackWithError(QDBusError, QDBusMessage)),
                        static_cast<int>(timeout.count()));
}

// Tells the portal only while a signal is still expected; after an answer there is nothing left to
// close. Neither callback runs afterwards.
void PortalRequest::close() {
  if (listening_) {
    DesktopPortal::close(bus_, path_, requestInterface);
  }
  stopListening();
  done_ = true;
}

// Only one path is listened on at a time, so the former subscription is dropped first.
bool PortalRequest::listenAt(const QString &path) {
  stopListening();
  path_ = path;
  listening_ = bus_.connect(DesktopPortal::service(), path_, requestInterface, responseSignal, this,
                            SLOT(responded(uint, QVariantMap)));
  return listening_;
}

void PortalRequest::stopListening() {
  if (listening_) {
    bus_.disconnect(DesktopPortal::service(), path_, requestInterface, responseSignal, this,
                    SLOT(responded(uint, QVariantMap)));
  }
  listening_ = false;
}

void PortalRequest::calledBack(const QDBusMessage &reply) {
  // Older portals choose the path themselves.
  const QString path = reply.arguments().value(0).value<QDBusObjectPath>().path();
  // A reply naming the expected path changes nothing, and one that arrives after the request is
  // done must not subscribe again.
  if (!done_ && !path.isEmpty() && path != path_ && !listenAt(path)) {
    fail(Trouble::unheard, QString());
  }
}

void PortalRequest::calledBackWithError(const QDBusError &error, const QDBusMessage &) {
  // Qt and the bus report a missing reply under different error types; these three count as a
  // timeout, the others as a failure.
  const bool late = error.type() == QDBusError::NoReply || error.type() == QDBusError::Timeout ||
                    error.type() == QDBusError::TimedOut;
  fail(late ? Trouble::timedOut : Trouble::failed, error.message());
}

void PortalRequest::responded(uint response, const QVariantMap &results) {
  if (done_) {
    return;
  }
  // Settled before the callback runs, so a handler that calls close() sends no Close for an
  // answered request.
  done_ = true;
  stopListening();
  answered_(response, results);
}

void PortalRequest::fail(Trouble trouble, const QString &message) {
  if (done_) {
    return;
  }
  // Still listening: the request may yet be closed on the portal.
  done_ = true;
  failed_(trouble, message);
}
