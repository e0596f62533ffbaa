// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/linux/LinuxWorkspace.h"

#include "platform/DurableFile.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtDebug>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Makes `path` (and its parents) and leaves it readable by its owner only.
bool makePrivateFolder(const QString &path) {
  // mkpath() also succeeds for a folder that already exists, so the checks below apply to old
  // folders as well as new ones.
  if (!QDir().mkpath(path)) {
    return false;
  }
  QFileInfo info(path);
  // A link or another user's folder is refused before its mode is touched.
  if (!info.isDir() || info.isSymLink() || info.ownerId() != ::getuid()) {
    return false;
  }
  // Sets 0700 outright, which also narrows an existing folder that was open to others.
  return ::chmod(QFile::encodeName(path).constData(), S_IRWXU) == 0;
}

} // namespace

bool LinuxWorkspace::open(const QUrl &url) {
  return QDesktopServices::openUrl(url);
}

void LinuxWorkspace::revealInFileManager(const QString &path) {
  // The file manager runs with its own current directory, so the path must be absolute.
  const QUrl file = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (bus.isConnected()) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    // ShowItems takes a list of URIs and a startup id, left empty here.
    call << QStringList{file.toString()} << QString();
    // A short wait: the answer tells whether a file manager took the request.
    const QDBusMessage reply = bus.call(call, QDBus::Block, 3000);
    // An error or no answer within 3 seconds is not a ReplyMessage, and control falls through to
    // opening the folder.
    if (reply.type() == QDBusMessage::ReplyMessage) {
      return;
    }
  }
  QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}

// Returns none on success, otherwise a text saying why the file was not moved.
std::optional<QString> LinuxWorkspace::moveToTrash(const QString &path) {
  // Without the data folder Qt would put the "trash" under the current directory.
  const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (data.isEmpty() || !QDir().mkpath(data)) {
    return tr("the data folder is missing");
  }
  if (!QFileInfo::exists(path)) {
    return tr("the file does not exist");
  }
  QFile file(path);
  if (!file.moveToTrash()) {
    // Qt may fail without giving a reason, so a general text stands in for it.
    return file.errorString().isEmpty() ? tr("the Trash refused the file") : file.errorString();
  }
  return std::nullopt;
}

std::optional<QString> LinuxWorkspace::createFolder(const QString &path) {
  // True for a folder that is already there, so asking twice is no error.
  if (QDir().mkpath(path)) {
    return std::nullopt;
  }
  // After a failure, something existing at the path must be other than a folder.
  return QFileInfo::exists(path) ? tr("%1 is not a folder").arg(path) : tr("could not create %1").arg(path);
}

// Follows links, so a link whose target is gone counts as missing.
bool LinuxWorkspace::fileExists(const QString &path) const {
  return QFileInfo::exists(path);
}

QString LinuxWorkspace::homePath() const {
  return QDir::homePath();
}

QString LinuxWorkspace::temporaryFolder() const {
  QString folder =
      QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)).filePath(QStringLiteral("vistel"));
  // A failure is only logged; the path is returned either way.
  if (!makePrivateFolder(folder)) {
    qWarning("Could not prepare a private folder for temporary captures");
  }
  return folder;
}

QString LinuxWorkspace::unsavedFolder() const {
  QString folder = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                       .filePath(QStringLiteral("vistel/Unsaved"));
  if (!makePrivateFolder(folder)) {
    qWarning("Could not prepare a private folder for unsaved captures");
  }
  return folder;
}

QStringList LinuxWorkspace::filesIn(const QString &folder) const {
  QStringList paths;
  const QDir dir(folder);
  // Lists this folder only, not its subfolders. Hidden files are included and symbolic links left
  // out; a missing folder gives an empty list.
  for (const QFileInfo &entry : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::System)) {
    paths << entry.absoluteFilePath();
  }
  return paths;
}

std::optional<QString> LinuxWorkspace::removeFile(const QString &path) {
  QFile file(path);
  if (!file.remove()) {
    return file.errorString();
  }
  return std::nullopt;
}

Workspace::WriteResult LinuxWorkspace::writeNewFile(const QString &path, const QByteArray &data) {
  // Without replacing, a file already at the path is left as it is.
  const DurableFile::Outcome outcome = DurableFile::write(path, data, {.replace = false});
  // A taken name has a status of its own, so the caller can tell it from a real failure and pick
  // another name.
  if (outcome.nameTaken()) {
    return {WriteResult::Status::nameTaken, {}};
  }
  return outcome.written() ? WriteResult{WriteResult::Status::written, {}}
                           : WriteResult{WriteResult::Status::failed, outcome.reason};
}

Workspace::WriteResult LinuxWorkspace::replaceFile(const QString &path, const QByteArray &data) {
  const DurableFile::Outcome outcome = DurableFile::write(path, data);
  // Checked before the general case to give a translated reason in place of the one from the
  // write.
  if (outcome.error == EISDIR) {
    return {WriteResult::Status::failed, tr("it is a folder")};
  }
  return outcome.written() ? WriteResult{WriteResult::Status::written, {}}
                           : WriteResult{WriteResult::Status::failed, outcome.reason};
}
