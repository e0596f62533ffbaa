// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt/QtFolderWatch.h"

// Watches one folder at a time: each call first drops the earlier connection and paths, so a false
// return, for an empty or unwatchable folder, leaves nothing watched.
bool QtFolderWatch::watch(const QString &folder, std::function<void()> changed) {
  QObject::disconnect(connection_);
  if (const QStringList watched = watcher_.directories(); !watched.isEmpty()) {
    watcher_.removePaths(watched);
  }
  if (folder.isEmpty() || !watcher_.addPath(folder)) {
    return false;
  }
  connection_ = QObject::connect(&watcher_, &QFileSystemWatcher::directoryChanged, &watcher_,
                                 [changed = std::move(changed)] { changed(); });
  return true;
}
