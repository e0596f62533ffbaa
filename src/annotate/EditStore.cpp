// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotate/EditStore.h"

#include "annotate/AnnotationCodec.h"
#include "annotate/PictureFile.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>
#include <future>

namespace {

const QString editsName = QStringLiteral("edits.json");
const QString originalName = QStringLiteral("original.png");

QString tr(const char *text) {
  return QCoreApplication::translate("EditStore", text);
}

QString digest(const QByteArray &bytes) {
  return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// When the file was last written, to the millisecond; empty when it cannot be told.
QString modificationTime(const QFileInfo &file) {
  const QDateTime modified = file.lastModified();
  return modified.isValid() ? QString::number(modified.toMSecsSinceEpoch()) : QString();
}

QString absolutePath(const QString &path) {
  const QFileInfo info(path);
  const QString canonical = info.canonicalFilePath();
  return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

bool makePrivateFolder(const QString &path) {
  if (!QDir().mkpath(path)) {
    return false;
  }
  return QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

std::optional<QString> writeAtomically(const QString &path, const QByteArray &data) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
    return file.errorString();
  }
  return std::nullopt;
}

} // namespace

EditStore::EditStore(QString folder, PictureDecoder &decoder) : folder_(std::move(folder)), decoder_(decoder) {}

QString EditStore::defaultFolder() {
  QString data = qEnvironmentVariable("XDG_DATA_HOME");
  if (data.isEmpty() || !QDir::isAbsolutePath(data)) {
    data = QDir::homePath() + QStringLiteral("/.local/share");
  }
  return data + QStringLiteral("/vistel/edits");
}

QString EditStore::entryFolder(const QString &picturePath) const {
  const QByteArray key = QCryptographicHash::hash(absolutePath(picturePath).toUtf8(), QCryptographicHash::Sha256);
  return folder_ + QLatin1Char('/') + QString::fromLatin1(key.toHex().left(32));
}

QString EditStore::originalFile(const QString &picturePath) const {
  return entryFolder(picturePath) + QLatin1Char('/') + originalName;
}

void EditStore::moveAside(const QString &entryFolder) {
  const QString aside = entryFolder + QStringLiteral(".bad-") + QString::number(QDateTime::currentMSecsSinceEpoch());
  if (!QDir().rename(entryFolder, aside)) {
    qWarning("Vistel editor: could not move an unreadable edit entry aside");
  }
}

EditStore::Lookup EditStore::find(const QString &picturePath, const QByteArray &pictureBytes) {
  Lookup lookup;
  const QString entry = entryFolder(picturePath);
  QFile editsFile(entry + QLatin1Char('/') + editsName);
  if (!editsFile.exists()) {
    return lookup;
  }
  const auto unusable = [&](const QString &why) {
    moveAside(entry);
    lookup.notice = why;
    return lookup;
  };
  if (!editsFile.open(QIODevice::ReadOnly)) {
    return unusable(tr("The saved marks of this picture could not be read; it opens as a plain picture."));
  }
  QJsonParseError error{};
  const QJsonDocument json = QJsonDocument::fromJson(editsFile.readAll(), &error);
  const QJsonObject root = json.object();
  if (error.error != QJsonParseError::NoError || !json.isObject() ||
      !root.value(QStringLiteral("version")).isDouble()) {
    return unusable(tr("The saved marks of this picture are damaged; it opens as a plain picture."));
  }
  if (root.value(QStringLiteral("version")).toInt() > formatVersion) {
    return unusable(tr("The saved marks of this picture come from a newer Vistel; it opens as a plain picture."));
  }
  const auto changedElsewhere = [&] {
    // Another program changed the picture: its marks no longer describe it.
    QDir(entry).removeRecursively();
    return lookup;
  };
  if (QString::number(pictureBytes.size()) != root.value(QStringLiteral("pictureSize")).toString()) {
    return changedElsewhere();
  }
  // The picture's digest beside the original's decoding, which it nearly always confirms.
  std::future<QString> pictureDigest = std::async(std::launch::async, [&pictureBytes] { return digest(pictureBytes); });
  QImage original;
  const QString originalPath = entry + QLatin1Char('/') + originalName;
  QFile originalFile(originalPath);
  if (originalFile.open(QIODevice::ReadOnly)) {
    auto decoded = PictureFile::decode({originalPath, PictureFile::Format::png, originalFile.readAll()}, decoder_);
    if (QImage *picture = std::get_if<QImage>(&decoded)) {
      original = std::move(*picture);
    }
  }
  if (root.value(QStringLiteral("pictureSha256")).toString() != pictureDigest.get()) {
    return changedElsewhere();
  }
  const std::optional<AnnotationDocument::State> state =
      original.isNull() ? std::nullopt
                        : AnnotationCodec::decode(root.value(QStringLiteral("document")).toObject(), original.size());
  if (!state) {
    return unusable(tr("The saved marks of this picture are damaged; it opens as a plain picture."));
  }
  lookup.entry = Entry{std::move(original), *state};
  return lookup;
}

std::optional<QString> EditStore::record(const QString &picturePath, const QByteArray &pictureBytes,
                                         const QImage &original, const AnnotationDocument::State &state) {
  const QString entry = entryFolder(picturePath);
  if (!makePrivateFolder(folder_) || !makePrivateFolder(entry)) {
    return tr("the folder %1 cannot be created").arg(folder_);
  }
  const QString originalPath = entry + QLatin1Char('/') + originalName;
  if (!QFileInfo::exists(originalPath)) {
    QSaveFile file(originalPath);
    QImageWriter writer(&file, "png");
    if (!file.open(QIODevice::WriteOnly) || !writer.write(original) || !file.commit()) {
      return file.errorString();
    }
  }
  const QJsonObject root{{QStringLiteral("version"), formatVersion},
                         {QStringLiteral("picture"), absolutePath(picturePath)},
                         {QStringLiteral("pictureSha256"), digest(pictureBytes)},
                         {QStringLiteral("pictureSize"), QString::number(pictureBytes.size())},
                         {QStringLiteral("pictureModified"), modificationTime(QFileInfo(picturePath))},
                         {QStringLiteral("document"), AnnotationCodec::encode(state)}};
  return writeAtomically(entry + QLatin1Char('/') + editsName, QJsonDocument(root).toJson(QJsonDocument::Compact));
}

void EditStore::forget(const QString &picturePath) {
  QDir(entryFolder(picturePath)).removeRecursively();
}

void EditStore::prune() {
  const QDir folder(folder_);
  for (const QFileInfo &entry : folder.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    if (entry.fileName().contains(QLatin1String(".bad-"))) {
      continue; // kept aside for the user, never pruned
    }
    QFile editsFile(entry.filePath() + QLatin1Char('/') + editsName);
    if (!editsFile.open(QIODevice::ReadOnly)) {
      continue;
    }
    const QJsonObject root = QJsonDocument::fromJson(editsFile.readAll()).object();
    const QString picture = root.value(QStringLiteral("picture")).toString();
    if (picture.isEmpty()) {
      continue; // unreadable: moved aside when its picture is opened
    }
    const QFileInfo pictureInfo(picture);
    const QString recordedTime = root.value(QStringLiteral("pictureModified")).toString();
    QFile pictureFile(picture);
    bool changed = !pictureInfo.exists();
    if (!changed && QString::number(pictureInfo.size()) != root.value(QStringLiteral("pictureSize")).toString()) {
      changed = true;
    } else if (!changed && !recordedTime.isEmpty() && modificationTime(pictureInfo) == recordedTime) {
      changed = false; // reading every kept picture at each opening would cost more than the opening
    } else if (!changed && pictureFile.open(QIODevice::ReadOnly)) {
      changed = digest(pictureFile.readAll()) != root.value(QStringLiteral("pictureSha256")).toString();
    }
    if (changed) {
      QDir(entry.filePath()).removeRecursively();
    }
  }
}
