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
// The id Vistel gives itself, its desktop file's name: the portal keeps its global
// shortcuts under it.
QString applicationId();
// Whether the session bus has a portal that offers `interface` (asks it for its version).
bool offers(const QString &interface, std::chrono::milliseconds timeout);
// Asks the portal to drop the request or session at `path`, without waiting.
void close(const QDBusConnection &bus, const QString &path, const QString &interface);

// Tells the portal that `bus` is Vistel's (org.freedesktop.host.portal.Registry, from
// xdg-desktop-portal 1.19): the portal takes the id a connection has at its first call, so
// this comes before any other. Without the registry the portal goes by what it finds.
void registerApplication(const QDBusConnection &bus);
// A session bus connection registered before its first portal call: one of its own, as Qt
// talks to the portal on the shared one before Vistel can.
QDBusConnection registeredBus();

} // namespace DesktopPortal
