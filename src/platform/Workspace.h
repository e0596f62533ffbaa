// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

// Files, folders and links, handed to the desktop.
class Workspace {
public:
  virtual ~Workspace() = default;
  // Opens a file in its application, a folder in the file manager, or a link.
  virtual bool open(const QUrl &url) = 0;
  // Shows the file selected in the file manager.
  virtual void revealInFileManager(const QString &path) = 0;
  // Moves the file to the Trash; the reason on failure.
  virtual std::optional<QString> moveToTrash(const QString &path) = 0;
  // Creates a folder with its parents; the reason on failure.
  virtual std::optional<QString> createFolder(const QString &path) = 0;
  virtual bool fileExists(const QString &path) const = 0;
  virtual QString homePath() const = 0;
  // A private per-user folder for temporary copies (mode 0700), kept across logins.
  virtual QString temporaryFolder() const = 0;
  // A private per-user folder that keeps captures the save folder could not take,
  // until the user moves them (mode 0700). Never emptied by the system.
  virtual QString unsavedFolder() const = 0;
  // The paths of the regular files directly in `folder`.
  virtual QStringList filesIn(const QString &folder) const = 0;
  // Deletes a file; the reason on failure.
  virtual std::optional<QString> removeFile(const QString &path) = 0;

  struct WriteResult {
    enum class Status { written, nameTaken, failed };
    Status status = Status::failed;
    QString reason; // when failed
  };
  // Writes `data` to `path` atomically (a temporary file in the same folder, then
  // renamed into place), never replacing a file that is already there: nameTaken then.
  virtual WriteResult writeNewFile(const QString &path, const QByteArray &data) = 0;
  // Writes `data` to `path` atomically, replacing a file already there (the command
  // line's --output). Status is written or failed.
  virtual WriteResult replaceFile(const QString &path, const QByteArray &data) = 0;
};
