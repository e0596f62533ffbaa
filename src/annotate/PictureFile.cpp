// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotate/PictureFile.h"

#include "platform/PictureDecoder.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace PictureFile {

namespace {

QString tr(const char *text) {
  return QCoreApplication::translate("PictureFile", text);
}

} // namespace

Format formatOfName(const QString &path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  return suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg") ? Format::jpeg : Format::png;
}

std::variant<Checked, QString> check(const QString &path) {
  const QFileInfo info(path);
  const QString name = info.fileName();
  if (!info.exists()) {
    return tr("“%1” does not exist.").arg(path);
  }
  if (info.isDir()) {
    return tr("“%1” is a folder, not a picture.").arg(name);
  }
  if (!info.isReadable()) {
    return tr("“%1” cannot be read: permission denied.").arg(name);
  }
  QImageReader reader(path);
  reader.setDecideFormatFromContent(true);
  const QByteArray format = reader.format();
  if (format != "png" && format != "jpeg" && format != "jpg") {
    return tr("“%1” is not a PNG or JPEG picture.").arg(name);
  }
  const QSize size = reader.size();
  if (size.width() > maxSide || size.height() > maxSide) {
    return tr("“%1” is too large to edit (%2 × %3 pixels; at most %4 on a side).")
        .arg(name)
        .arg(size.width())
        .arg(size.height())
        .arg(maxSide);
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return tr("“%1” cannot be read: %2.").arg(name, file.errorString());
  }
  return Checked{path, format == "png" ? Format::png : Format::jpeg, file.readAll()};
}

std::variant<QImage, QString> decode(const Checked &file, PictureDecoder &decoder) {
  if (file.format == Format::png) {
    if (std::optional<QImage> decoded = decoder.png(file.bytes)) {
      return std::move(*decoded);
    }
  }
  QBuffer buffer;
  buffer.setData(file.bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, file.format == Format::png ? "png" : "jpeg");
  reader.setAutoTransform(true);
  // Qt refuses large pictures by default; the side limit of `check` is the one that counts.
  QImageReader::setAllocationLimit(0);
  QImage image = reader.read();
  if (image.isNull()) {
    return tr("“%1” cannot be read: %2.").arg(QFileInfo(file.path).fileName(), reader.errorString());
  }
  return image;
}

} // namespace PictureFile
