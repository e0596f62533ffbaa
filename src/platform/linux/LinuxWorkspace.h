// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/Workspace.h"

#include <QCoreApplication>

// Files and folders handed to the freedesktop desktop: the default applications,
// the file manager over D-Bus, and the user's Trash.
class LinuxWorkspace : public Workspace {
  Q_DECLARE_TR_FUNCTIONS(LinuxWorkspace)

public:
  bool open(const QUrl &url) override;
  // Asks the file manager to show the file selected; opens its folder if none answers.
  void revealInFileManager(const QString &path) override;
  std::optional<QString> moveToTrash(const QString &path) override;
  std::optional<QString> createFolder(const QString &path) override;
  bool fileExists(const QString &path) const override;
  QString homePath() const override;
  // $XDG_CACHE_HOME/vistel (~/.cache/vistel); created with mode 0700. Not the runtime
  // folder: that is memory, shared with the session's sockets.
  QString temporaryFolder() const override;
  // $XDG_DATA_HOME/vistel/Unsaved (~/.local/share/…); created with mode 0700.
  QString unsavedFolder() const override;
  QStringList filesIn(const QString &folder) const override;
  std::optional<QString> removeFile(const QString &path) override;
  // A temporary file in the same folder, renamed into place only if the name is free.
  WriteResult writeNewFile(const QString &path, const QByteArray &data) override;
  WriteResult replaceFile(const QString &path, const QByteArray &data) override;
};
