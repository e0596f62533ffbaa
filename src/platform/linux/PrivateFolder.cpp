// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/linux/PrivateFolder.h"

#include <QFile>
#include <QtDebug>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

bool preparePrivateFolder(const QString &path) {
  const QByteArray name = QFile::encodeName(path);
  // Only the last folder is created, so its parent must exist. An existing entry is no error yet;
  // the checks below judge it.
  if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST) {
    qWarning().noquote() << "Cannot create the private folder" << path << ::strerror(errno);
    return false;
  }
  struct stat info {};
  // lstat does not follow links, so a link is refused even when it leads to a folder of this user.
  if (::lstat(name.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid()) {
    qWarning().noquote() << "The private folder is not this user's own:" << path;
    return false;
  }
  // Any group or other bit triggers the change: 0755 & 077 is 055, so the mode becomes 0700.
  if ((info.st_mode & 077) != 0) {
    ::chmod(name.constData(), 0700);
  }
  return true;
}
