// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BenchSandbox.h"

#include <QDir>
#include <QFile>

BenchSandbox::BenchSandbox() {
  for (const char *sub : {"home/.config/vistel", "home/Pictures/Vistel", "home/.local/share", "runtime", "out"}) {
    QDir().mkpath(path(QString::fromLatin1(sub)));
  }
  QFile::setPermissions(path(QStringLiteral("runtime")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  QFile preferences(path(QStringLiteral("home/.config/vistel/preferences.json")));
  if (preferences.open(QIODevice::WriteOnly)) {
    preferences.write(R"({"didLaunchBefore": true})");
  }
  environment_ = QProcessEnvironment::systemEnvironment();
  environment_.insert(QStringLiteral("HOME"), path(QStringLiteral("home")));
  environment_.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("home/.config")));
  environment_.insert(QStringLiteral("XDG_DATA_HOME"), path(QStringLiteral("home/.local/share")));
  environment_.insert(QStringLiteral("XDG_CACHE_HOME"), path(QStringLiteral("home/.cache")));
  environment_.insert(QStringLiteral("XDG_RUNTIME_DIR"), path(QStringLiteral("runtime")));
  environment_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  environment_.remove(QStringLiteral("WAYLAND_DISPLAY"));
  environment_.remove(QStringLiteral("NOTIFY_SOCKET"));
}
