// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDBusConnection>
#include <QString>
#include <chrono>

// The desktop's portal service on the session bus (xdg-desktop-portal), where every portal
// interface Vistel uses lives.
namespace DesktopPortal {

QString service();
QString objectPath();
// Whether the session bus has a portal that offers `interface` (asks it for its version).
bool offers(const QString &interface, std::chrono::milliseconds timeout);
// Asks the portal to drop the request or session at `path`, without waiting.
void close(const QDBusConnection &bus, const QString &path, const QString &interface);

} // namespace DesktopPortal
