// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/portal/DesktopPortal.h"

#include <QDBusMessage>
#include <QStringList>
#include <QtDebug>

namespace {

// Holds the fixed names by which the rest of the program reaches the desktop's portal, and the few
// calls that concern it as a whole. registeredBus opens a connection of its own on first use and
// runs it through registerApplication before handing it out, so whoever takes the connection from
// there cannot get a portal call in ahead of the registration. offers asks over Qt's shared
// session connection instead, which leaves the registered one alone.
constexpr int registerTimeoutMs = 2000;

} // namespace

QString DesktopPortal::service() {
  return QStringLiteral("org.freedesktop.portal.Desktop");
}

QString DesktopPortal::objectPath() {
  return QStringLiteral("/org/freedesktop/portal/desktop");
}

QString DesktopPortal::applicationId() {
  return QStringLiteral("app.vistel.Vistel");
}

bool DesktopPortal::offers(const QString &interface, std::chrono::milliseconds timeout) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    return false;
  }
  QDBusMessage get = QDBusMessage::createMethodCall(
      service(), objectPath(), QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
  get.setArguments({interface, QStringLiteral("version")});
  // A missing interface and a call that runs into the timeout both come back as error messages, so
  // a proper reply is the whole test; the version in it is not looked at.
  return bus.call(get, QDBus::Block, static_cast<int>(timeout.count())).type() == QDBusMessage::ReplyMessage;
}

void DesktopPortal::close(const QDBusConnection &bus, const QString &path, const QString &interface) {
  bus.call(QDBusMessage::createMethodCall(service(), path, interface, QStringLiteral("Close")), QDBus::NoBlock);
}

void DesktopPortal::registerApplication(const QDBusConnection &bus) {
  if (!bus.isConnected()) {
    return;
  }
  QDBusMessage call = QDBusMessage::createMethodCall(
      service(), objectPath(), QStringLiteral("org.freedesktop.host.portal.Registry"), QStringLiteral("Register"));
  call.setArguments({applicationId(), QVariantMap()});
  // Waits up to two seconds, so that the registration is settled before the caller sends anything
  // else on this connection.
  const QDBusMessage reply = bus.call(call, QDBus::Block, registerTimeoutMs);
  // Portals before 1.19 have no registry, and a desktop without a portal nothing to tell.
  static const QStringList absent{QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
                                  QStringLiteral("org.freedesktop.DBus.Error.UnknownInterface"),
                                  QStringLiteral("org.freedesktop.DBus.Error.UnknownObject"),
                                  QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown")};
  // Any other error is only reported: the connection stays usable, without the id.
  if (reply.type() == QDBusMessage::ErrorMessage && !absent.contains(reply.errorName())) {
    qWarning().noquote() << "The desktop's portal did not take Vistel's id" << applicationId() << ":"
                         << reply.errorMessage();
  }
}

QDBusConnection DesktopPortal::registeredBus() {
  // Made once and kept to the end: Qt's bus machinery may be gone before static objects are.
  static const QDBusConnection *const bus = [] {
    // A connection name of its own makes Qt open a second connection instead of sharing the
    // default one.
    auto *connection = new QDBusConnection(
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("vistel-portal")));
    registerApplication(*connection);
    return connection;
  }();
  return *bus;
}
