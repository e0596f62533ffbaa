// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/FolderWatch.h"

#include <QFileSystemWatcher>

// The folder watched through Qt (inotify on Linux).
class QtFolderWatch : public FolderWatch {
public:
  bool watch(const QString &folder, std::function<void()> changed) override;

private:
  QFileSystemWatcher watcher_;
  QMetaObject::Connection connection_;
};
