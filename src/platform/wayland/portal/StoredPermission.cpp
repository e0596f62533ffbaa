// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/portal/StoredPermission.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QMap>
#include <QStringList>

// Reads one program's entry from the permission store with a single blocking Lookup and reduces it
// to an Answer. Not being able to ask is kept apart from there being nothing to find: no bus, a
// timeout or any error but NotFound gives unknown, while a missing table or a program without an
// entry gives unset.
StoredPermission::Answer StoredPermission::lookup(const QDBusConnection &bus, const QString &table, const QString &id,
                                                  const QString &appId, std::chrono::milliseconds timeout) {
  if (!bus.isConnected()) {
    return Answer::unknown;
  }
  QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.impl.portal.PermissionStore"),
                                                     QStringLiteral("/org/freedesktop/impl/portal/PermissionStore"),
                                                     QStringLiteral("org.freedesktop.impl.portal.PermissionStore"),
                                                     QStringLiteral("Lookup"));
  call.setArguments({table, id});
  const QDBusMessage reply = bus.call(call, QDBus::Block, static_cast<int>(timeout.count()));
  if (reply.type() != QDBusMessage::ReplyMessage) {
    // A table that does not exist yet holds no answer.
    return reply.errorName() == QLatin1String("org.freedesktop.portal.Error.NotFound") ? Answer::unset
                                                                                       : Answer::unknown;
  }
  using Permissions = QMap<QString, QStringList>;
  qDBusRegisterMetaType<Permissions>();
  // The reply maps each application id to its list of permission strings; a reply without
  // arguments gives an empty map and so ends as unset.
  const auto permissions = qdbus_cast<Permissions>(reply.arguments().value(0));
  const auto found = permissions.constFind(appId);
  if (found == permissions.constEnd() || found->isEmpty()) {
    return Answer::unset;
  }
  // Only the first string counts: "yes" and "no" are taken as they are, and any other word, such
  // as "ask", is treated as no answer.
  return found->constFirst() == QLatin1String("yes")  ? Answer::yes
         : found->constFirst() == QLatin1String("no") ? Answer::no
                                                      : Answer::unset;
}
