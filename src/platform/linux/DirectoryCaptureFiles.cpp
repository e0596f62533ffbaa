// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/linux/DirectoryCaptureFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace {

IndexedFile fileOf(const QFileInfo &info) {
  const qint64 modified = info.lastModified().toMSecsSinceEpoch();
  // The modification time, in milliseconds since the epoch, fills both of the last two fields.
  return {info.absoluteFilePath(), info.size(), modified, modified};
}

// The suffix is what follows the last dot, in any case: "shot.PNG" passes, "shot.png.part" and
// ".shot.png" do not.
bool isPicture(const QFileInfo &info) {
  const QString suffix = info.suffix().toLower();
  return info.isFile() && !info.fileName().startsWith(QLatin1Char('.')) &&
         (suffix == QLatin1String("png") || suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"));
}

} // namespace

std::vector<IndexedFile> DirectoryCaptureFiles::picturesIn(const QString &folder) const {
  std::vector<IndexedFile> files;
  // A folder that does not exist gives an empty list, and so no pictures.
  const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot);
  for (const QFileInfo &info : entries) {
    if (isPicture(info)) {
      files.push_back(fileOf(info));
    }
  }
  return files;
}

std::optional<IndexedFile> DirectoryCaptureFiles::stamp(const QString &path) const {
  const QFileInfo info(path);
  // The same test as in `picturesIn`, so both accept the same files; a path that no longer exists
  // fails it too.
  if (!isPicture(info)) {
    return std::nullopt;
  }
  return fileOf(info);
}
