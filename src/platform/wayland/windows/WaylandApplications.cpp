// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/windows/WaylandApplications.h"

#include <QCoreApplication>

int64_t WaylandApplications::currentProcessIdentifier() const {
  return QCoreApplication::applicationPid();
}
