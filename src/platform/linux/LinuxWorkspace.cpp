#include "platform/linux/LinuxWorkspace.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtDebug>

#include <sys/stat.h>

namespace {

// Makes `path` (and its parents) and leaves it readable by its owner only.
bool makePrivateFolder(const QString &path) {
  if (!QDir().mkpath(path)) {
    return false;
  }
  QFileInfo info(path);
  if (!info.isDir() || info.isSymLink() || info.ownerId() != ::getuid()) {
    return false;
  }
  return ::chmod(QFile::encodeName(path).constData(), S_IRWXU) == 0;
}

} // namespace

bool LinuxWorkspace::open(const QUrl &url) {
  return QDesktopServices::openUrl(url);
}

void LinuxWorkspace::revealInFileManager(const QString &path) {
  const QUrl file = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (bus.isConnected()) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << QStringList{file.toString()} << QString();
    // A short wait: the answer tells whether a file manager took the request.
    const QDBusMessage reply = bus.call(call, QDBus::Block, 3000);
    if (reply.type() == QDBusMessage::ReplyMessage) {
      return;
    }
  }
  QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}

std::optional<QString> LinuxWorkspace::moveToTrash(const QString &path) {
  // Without the data folder Qt would put the "trash" under the current directory.
  const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (data.isEmpty() || !QDir().mkpath(data)) {
    return QStringLiteral("the data folder is missing");
  }
  if (!QFileInfo::exists(path)) {
    return QStringLiteral("the file does not exist");
  }
  QFile file(path);
  if (!file.moveToTrash()) {
    return file.errorString().isEmpty() ? QStringLiteral("the Trash refused the file") : file.errorString();
  }
  return std::nullopt;
}

std::optional<QString> LinuxWorkspace::createFolder(const QString &path) {
  if (QDir().mkpath(path)) {
    return std::nullopt;
  }
  return QFileInfo::exists(path) ? QStringLiteral("%1 is not a folder").arg(path)
                                 : QStringLiteral("could not create %1").arg(path);
}

bool LinuxWorkspace::fileExists(const QString &path) const {
  return QFileInfo::exists(path);
}

QString LinuxWorkspace::homePath() const {
  return QDir::homePath();
}

QString LinuxWorkspace::temporaryFolder() const {
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && QFileInfo(QString::fromLocal8Bit(runtime)).isDir()) {
    const QString folder = QDir(QString::fromLocal8Bit(runtime)).filePath(QStringLiteral("vistel"));
    if (makePrivateFolder(folder)) {
      return folder;
    }
  }
  const QString folder = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
                             .filePath(QStringLiteral("vistel/tmp"));
  if (makePrivateFolder(folder)) {
    return folder;
  }
  qWarning("Could not prepare a private folder for temporary captures");
  return folder;
}
