// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <functional>

// Tells when the files directly in a folder change: added, removed, renamed or written.
class FolderWatch {
public:
  virtual ~FolderWatch() = default;
  // Watches `folder` instead of the one before (nothing for an empty path). `changed` runs
  // on the main thread, maybe more than once for one change; false when the folder cannot be
  // watched (it is not there).
  virtual bool watch(const QString &folder, std::function<void()> changed) = 0;
};
