// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDBusConnection>
#include <QString>
#include <chrono>

// The answer the desktop's permission store (xdg-permission-store, which the portal asks
// and writes) keeps for one program and permission: what the user said when the portal
// asked, once.
namespace StoredPermission {

enum class Answer {
  yes,
  no,
  unset,   // never asked: the portal asks the user first
  unknown, // the store cannot be asked
};

// The answer in `table` for `id` kept for the program `appId` ("" for a program the portal
// knows no id of).
Answer lookup(const QDBusConnection &bus, const QString &table, const QString &id, const QString &appId,
              std::chrono::milliseconds timeout);

} // namespace StoredPermission
