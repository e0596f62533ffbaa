// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/linux/TessdataFolders.h"

#include <QDir>
#include <QFileInfo>

namespace {
const QString dataSuffix = QStringLiteral(".traineddata");
}

namespace TessdataFolders {

QStringList searchPath(const QByteArray &tessdataPrefix) {
  QStringList folders;
  auto add = [&folders](const QString &folder) {
    // Cleaned before the comparison, so different spellings of a folder count once. With the
    // prefix "/usr/share/tesseract-ocr/5/", the second add gives
    // "/usr/share/tesseract-ocr/5/tessdata"; the fixed entry for it is then skipped, and three
    // folders remain.
    const QString clean = QDir::cleanPath(folder);
    if (!clean.isEmpty() && !folders.contains(clean)) {
      folders << clean;
    }
  };
  if (!tessdataPrefix.isEmpty()) {
    const QString prefix = QFile::decodeName(tessdataPrefix);
    add(prefix);
    add(prefix + QStringLiteral("/tessdata"));
  }
  add(QStringLiteral("/usr/share/tesseract-ocr/5/tessdata"));
  add(QStringLiteral("/usr/share/tesseract-ocr/4.00/tessdata"));
  return folders;
}

std::vector<VisionLanguageData> scan(const QStringList &folders) {
  std::vector<VisionLanguageData> found;
  for (const QString &folder : folders) {
    const QDir dir(folder);
    const QStringList files = dir.entryList({QLatin1Char('*') + dataSuffix}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QString &file : files) {
      // "eng.traineddata" is listed as "eng". A language found in two folders appears twice, the
      // earlier folder first, and a folder that does not exist adds nothing.
      found.push_back({file.chopped(dataSuffix.size()), dir.absolutePath()});
    }
  }
  return found;
}

bool hasData(const QString &folder, const QString &code) {
  return QFileInfo(QDir(folder).filePath(code + dataSuffix)).isReadable();
}

} // namespace TessdataFolders
