// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/portal/DesktopPortal.h"

#include <QDBusConnection>
#include <QDBusMessage>

// Gives the portal's address on the session bus, and makes the two calls shared by its users: a
// blocking probe for an interface and a close that expects no answer.
QString DesktopPortal::service() {
  return QStringLiteral("org.freedesktop.portal.Desktop");
}

QString DesktopPortal::objectPath() {
  return QStringLiteral("/org/freedesktop/portal/desktop");
}

// Holds up the calling thread for at most `timeout`. An error reply, such as for an unknown
// interface, and no reply in time both count as not offered.
bool DesktopPortal::offers(const QString &interface, std::chrono::milliseconds timeout) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    return false;
  }
  QDBusMessage get = QDBusMessage::createMethodCall(
      service(), objectPath(), QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
  get.setArguments({interface, QStringLiteral("version")});
  return bus.call(get, QDBus::Block, static_cast<int>(timeout.count())).type() == QDBusMessage::ReplyMessage;
}

// Any failure goes unnoticed, since the reply is not awaited.
void DesktopPortal::close(const QDBusConnection &bus, const QString &path, const QString &interface) {
  bus.call(QDBusMessage::createMethodCall(service(), path, interface, QStringLiteral("Close")), QDBus::NoBlock);
}
