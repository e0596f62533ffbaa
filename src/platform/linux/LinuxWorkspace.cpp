// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/linux/LinuxWorkspace.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtDebug>

#include <QSaveFile>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Makes `path` (and its parents) and leaves it readable by its owner only.
bool makePrivateFolder(const QString &path) {
  // mkpath also succeeds when the folder is already there, so the checks below must hold for a
  // folder this call did not make.
  if (!QDir().mkpath(path)) {
    return false;
  }
  QFileInfo info(path);
  // isDir follows links, so a link to a folder has to be ruled out separately. The owner must be
  // this user.
  if (!info.isDir() || info.isSymLink() || info.ownerId() != ::getuid()) {
    return false;
  }
  // mkpath creates folders under the umask, often as 0755. The mode is therefore set on every
  // call, which also narrows an existing folder to 0700. Parent folders keep their modes.
  return ::chmod(QFile::encodeName(path).constData(), S_IRWXU) == 0;
}

// The mode a newly created file gets under the user's umask.
mode_t newFileMode() {
  // The mask can only be read by setting it, so it is set to 0 and put back at once.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  // With a umask of 022 this gives 0644, with 077 it gives 0600.
  return 0666 & ~mask;
}

// Moves `from` to `to` unless `to` exists; errno on failure (EEXIST when taken).
int renameNoReplace(const QByteArray &from, const QByteArray &to) {
  // The kernel checks for the target and renames in one step, so a file that appears at `to` just
  // before the call is not overwritten.
  if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0) {
    return 0;
  }
  // EINVAL and ENOSYS mean that the flag or the call is not supported here, and only they lead to
  // the fallback. Any other error, EEXIST included, is the answer.
  if (errno != EINVAL && errno != ENOSYS) {
    return errno;
  }
  // File systems without RENAME_NOREPLACE: a hard link is just as exclusive.
  if (::link(from.constData(), to.constData()) != 0) {
    // link fails with EEXIST on a taken name, so callers see the same error from both ways. Once
    // it succeeds the file has two names, and the unlink below drops the temporary one.
    return errno;
  }
  ::unlink(from.constData());
  return 0;
}
} // namespace

bool LinuxWorkspace::open(const QUrl &url) {
  return QDesktopServices::openUrl(url);
}

void LinuxWorkspace::revealInFileManager(const QString &path) {
  // The file manager has its own current directory, so a relative path has to be made absolute
  // before it is sent.
  const QUrl file = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (bus.isConnected()) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << QStringList{file.toString()} << QString();
    // A short wait: the answer tells whether a file manager took the request.
    const QDBusMessage reply = bus.call(call, QDBus::Block, 3000);
    // An error reply, or none within 3000 ms, falls through to opening the folder.
    if (reply.type() == QDBusMessage::ReplyMessage) {
      return;
    }
  }
  // absolutePath leaves out the last part: for /home/u/a.png the folder /home/u is opened.
  QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}

// An empty optional means success; otherwise the text is the reason. createFolder and removeFile
// answer the same way.
std::optional<QString> LinuxWorkspace::moveToTrash(const QString &path) {
  // Without the data folder Qt would put the "trash" under the current directory.
  const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (data.isEmpty() || !QDir().mkpath(data)) {
    return tr("the data folder is missing");
  }
  // exists follows links, so a link whose target is gone is reported as missing too.
  if (!QFileInfo::exists(path)) {
    return tr("the file does not exist");
  }
  QFile file(path);
  if (!file.moveToTrash()) {
    return file.errorString().isEmpty() ? tr("the Trash refused the file") : file.errorString();
  }
  return std::nullopt;
}

std::optional<QString> LinuxWorkspace::createFolder(const QString &path) {
  // A folder that already exists counts as success, and missing parents are created along the way.
  if (QDir().mkpath(path)) {
    return std::nullopt;
  }
  // mkpath accepts an existing folder, so something that exists at this point is of another kind,
  // such as a plain file.
  return QFileInfo::exists(path) ? tr("%1 is not a folder").arg(path) : tr("could not create %1").arg(path);
}

bool LinuxWorkspace::fileExists(const QString &path) const {
  // True for folders as well as files, and false for a link whose target is gone.
  return QFileInfo::exists(path);
}

QString LinuxWorkspace::homePath() const {
  return QDir::homePath();
}

QString LinuxWorkspace::temporaryFolder() const {
  const QString folder =
      QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)).filePath(QStringLiteral("vistel"));
  // The path is returned whether or not the preparation worked; a failure shows only in the log.
  if (!makePrivateFolder(folder)) {
    qWarning("Could not prepare a private folder for temporary captures");
  }
  return folder;
}

QString LinuxWorkspace::unsavedFolder() const {
  const QString folder = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                             .filePath(QStringLiteral("vistel/Unsaved"));
  if (!makePrivateFolder(folder)) {
    qWarning("Could not prepare a private folder for unsaved captures");
  }
  return folder;
}

QStringList LinuxWorkspace::filesIn(const QString &folder) const {
  QStringList paths;
  const QDir dir(folder);
  // Hidden is needed for names that start with a dot, such as the temporary files of writeNewFile.
  // Subfolders are not entered, and a folder that does not exist gives an empty list.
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
  const QFileInfo target(path);
  // exists is false for a link that leads nowhere, yet its name is taken, hence the second test.
  // This is only an early answer that saves the writing; renameNoReplace decides in the end.
  if (target.exists() || target.isSymLink()) {
    return {WriteResult::Status::nameTaken, {}};
  }
  // The temporary file is in the target's folder because a rename cannot cross file systems. For
  // a.png the template is .a.png.XXXXXX, whose X's Qt replaces. Until setAutoRemove(false) below,
  // each early return deletes the file.
  QTemporaryFile temporary(target.dir().filePath(QStringLiteral(".%1.XXXXXX").arg(target.fileName())));
  if (!temporary.open()) {
    return {WriteResult::Status::failed, temporary.errorString()};
  }
  // flush hands Qt's buffer to the kernel and fsync then puts it on the disk; in the other order,
  // buffered bytes would miss the sync. Both come before the rename, so that the final name does
  // not appear on unfinished contents. QTemporaryFile creates its file for the owner only, so
  // fchmod gives it the mode of an ordinary new file.
  if (temporary.write(data) != data.size() || !temporary.flush() || ::fsync(temporary.handle()) != 0 ||
      ::fchmod(temporary.handle(), newFileMode()) != 0) {
    return {WriteResult::Status::failed, temporary.errorString()};
  }
  const int error = renameNoReplace(QFile::encodeName(temporary.fileName()), QFile::encodeName(path));
  // The name was free at the first test but has been taken since; the caller gets the same answer
  // in both cases.
  if (error == EEXIST) {
    return {WriteResult::Status::nameTaken, {}};
  }
  if (error != 0) {
    return {WriteResult::Status::failed, QString::fromLocal8Bit(std::strerror(error))};
  }
  temporary.setAutoRemove(false); // it is the file at `path` now
  return {WriteResult::Status::written, {}};
}

Workspace::WriteResult LinuxWorkspace::replaceFile(const QString &path, const QByteArray &data) {
  // This test follows links, so a link to a folder is refused as well.
  if (QFileInfo(path).isDir()) {
    return {WriteResult::Status::failed, tr("it is a folder")};
  }
  // A temporary file beside the target, flushed to disk and renamed over it on commit.
  QSaveFile file(path);
  // The steps stop at the first failure. Without a successful commit, QSaveFile discards its
  // temporary file and the old contents stay at `path`.
  if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
    return {WriteResult::Status::failed, file.errorString()};
  }
  return {WriteResult::Status::written, {}};
}
