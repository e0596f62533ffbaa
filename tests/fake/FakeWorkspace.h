// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/Workspace.h"

#include <QStringList>
#include <map>
#include <set>
#include <vector>

// Records what was opened, revealed and trashed; files exist when a test says so.
class FakeWorkspace : public Workspace {
public:
  bool open(const QUrl &url) override {
    opened.push_back(url);
    return true;
  }
  void revealInFileManager(const QString &path) override { revealed.push_back(path); }
  // A set trashFailure is returned before anything is recorded, so files and trashed stay as they
  // were. Without it, a path that is not in files is still listed as trashed.
  std::optional<QString> moveToTrash(const QString &path) override {
    if (trashFailure) {
      return trashFailure;
    }
    trashed.push_back(path);
    files.erase(path);
    return std::nullopt;
  }
  // Only folders is changed: fileExists stays false for a created folder, and write() does not ask
  // whether its folder was created.
  std::optional<QString> createFolder(const QString &path) override {
    if (folderFailure) {
      return folderFailure;
    }
    folders.insert(path);
    return std::nullopt;
  }
  bool fileExists(const QString &path) const override { return files.count(path) != 0; }
  QString homePath() const override { return home; }
  QString temporaryFolder() const override { return temporary; }
  QString unsavedFolder() const override { return unsaved; }
  QStringList filesIn(const QString &folder) const override {
    QStringList paths;
    for (const QString &file : files) {
      // Keeps direct children only. For "/a", "/a/b.png" passes, while "/a/b/c.png" still has a
      // slash after the prefix and is left out. The slash added to the folder keeps "/ab/c.png"
      // out too.
      if (file.startsWith(folder + QLatin1Char('/')) && !file.mid(folder.size() + 1).contains(QLatin1Char('/'))) {
        paths << file;
      }
    }
    return paths;
  }
  // The entry in written stays after a removal, so ask files, not written, whether a file still
  // exists.
  std::optional<QString> removeFile(const QString &path) override {
    if (files.erase(path) == 0) {
      return QStringLiteral("No such file or directory");
    }
    removed << path;
    return std::nullopt;
  }
  WriteResult writeNewFile(const QString &path, const QByteArray &data) override { return write(path, data, false); }
  WriteResult replaceFile(const QString &path, const QByteArray &data) override { return write(path, data, true); }

  QString home = QStringLiteral("/home/user");
  QString temporary = QStringLiteral("/home/user/.cache/vistel");
  QString unsaved = QStringLiteral("/home/user/.local/share/vistel/Unsaved");
  std::set<QString> files;
  std::set<QString> folders;
  std::set<QString> unwritableFolders;
  std::set<QString> fullFolders;
  std::map<QString, QByteArray> written;
  QStringList writeOrder;
  std::vector<QUrl> opened;
  QStringList revealed;
  QStringList trashed;
  QStringList removed;
  std::optional<QString> trashFailure;
  std::optional<QString> folderFailure;

private:
  WriteResult write(const QString &path, const QByteArray &data, bool replacing) {
    // "/a/b.png" gives "/a", which must match an entry of the two sets exactly: no trailing slash,
    // and a subfolder of a full folder is not itself full.
    const QString folder = path.left(path.lastIndexOf(QLatin1Char('/')));
    if (unwritableFolders.count(folder) != 0) {
      return {WriteResult::Status::failed, QStringLiteral("Permission denied")};
    }
    if (fullFolders.count(folder) != 0) {
      return {WriteResult::Status::failed, QStringLiteral("No space left on device")};
    }
    // Checked after the folder, so a taken name in a full folder reports failed, not nameTaken.
    if (!replacing && files.count(path) != 0) {
      return {WriteResult::Status::nameTaken, {}};
    }
    // Reached only when nothing refused the write, so a failed one leaves files, written and
    // writeOrder untouched. A replaced file keeps its newest bytes but appears in writeOrder once
    // per write.
    files.insert(path);
    written[path] = data;
    writeOrder.push_back(path);
    return {WriteResult::Status::written, {}};
  }
};
