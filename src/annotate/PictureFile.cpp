// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotate/PictureFile.h"

#include "platform/PictureDecoder.h"
#include "platform/StoreFolder.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QtEndian>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace PictureFile {

namespace {

// Loads a PNG or JPEG for editing, or returns a translated sentence that says what went wrong.
// `load` runs its checks from cheap to costly, from the file system through the format to the
// size, and decodes the pixels last.
QString tr(const char *text) {
  return QCoreApplication::translate("PictureFile", text);
}

// A 32-bit picture of the largest size, in MiB.
constexpr int largestPictureMiB = maxSide / 1024 * maxSide / 1024 * 4 + 1;

// Enough for the header of a PNG, and of nearly every JPEG.
constexpr qint64 headBytes = qint64(256) * 1024;

struct Header {
  QByteArray format;
  QSize size;
};

Header readHeader(const QByteArray &bytes) {
  // A PNG's size is in its first chunk, read here without libpng, which would word every
  // fault of the rest of the file on the terminal.
  static const QByteArray pngStart = QByteArrayLiteral("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR");
  if (bytes.size() >= 24 && bytes.startsWith(pngStart)) {
    const auto word = [&bytes](int at) {
      return qFromBigEndian<quint32>(reinterpret_cast<const uchar *>(bytes.constData()) + at);
    };
    const quint32 width = word(16);
    const quint32 height = word(20);
    // Beyond the int range the size counts as too large.
    return {"png", QSize(int(std::min<quint32>(width, INT_MAX)), int(std::min<quint32>(height, INT_MAX)))};
  }
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setDecideFormatFromContent(true);
  return {reader.format(), reader.size()};
}

// The most bytes a picture of `size` can take: 16-bit RGBA kept raw, with room for metadata.
qint64 largestFileFor(QSize size) {
  return qint64(size.width()) * size.height() * 8 + qint64(16) * 1024 * 1024;
}

QString tooLarge(const QString &name, QSize size) {
  return tr("“%1” is too large to edit (%2 × %3 pixels; at most %4 on a side).")
      .arg(name)
      .arg(size.width())
      .arg(size.height())
      .arg(maxSide);
}

// Up to `count` bytes from where `fd` stands; fewer at the end of the file, nothing on an error.
std::optional<QByteArray> readUpTo(int fd, qint64 count) {
  int error = 0;
  return StoreFolder::readUpTo(fd, count, error);
}

} // namespace

Format formatOfName(const QString &path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  // The comparison ignores case, so "shot.JPG" gives jpeg, while a name without a suffix gives
  // png.
  return suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg") ? Format::jpeg : Format::png;
}

std::variant<Checked, QString> check(const QString &path) {
  // Without waiting: a pipe or a device is refused before anything is read from it.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    const int error = errno;
    const QString name = QFileInfo(path).fileName();
    if (error == ENOENT || error == ENOTDIR) {
      return tr("“%1” does not exist.").arg(path);
    }
    if (error == EACCES || error == EPERM) {
      return tr("“%1” cannot be read: permission denied.").arg(name);
    }
    return tr("“%1” cannot be read: %2.").arg(name, QString::fromLocal8Bit(std::strerror(error)));
  }
  std::variant<Checked, QString> checked = check(fd, path);
  ::close(fd);
  return checked;
}

std::variant<Checked, QString> check(int fd, const QString &path) {
  const QString name = QFileInfo(path).fileName();
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    return tr("“%1” cannot be read: %2.").arg(name, QString::fromLocal8Bit(std::strerror(errno)));
  }
  if (S_ISDIR(info.st_mode)) {
    return tr("“%1” is a folder, not a picture.").arg(name);
  }
  if (!S_ISREG(info.st_mode)) {
    return tr("“%1” is not a regular file.").arg(name);
  }
  if (info.st_size == 0) {
    return tr("“%1” is empty.").arg(name);
  }
  // The header first: it tells the kind and size of picture, and so how large the file may be.
  const std::optional<QByteArray> head = readUpTo(fd, std::min<qint64>(info.st_size, headBytes));
  if (!head) {
    return tr("“%1” cannot be read: %2.").arg(name, QString::fromLocal8Bit(std::strerror(errno)));
  }
  Header header = readHeader(*head);
  if (header.format != "png" && header.format != "jpeg" && header.format != "jpg") {
    return tr("“%1” is not a PNG or JPEG picture.").arg(name);
  }
  if (header.size.width() > maxSide || header.size.height() > maxSide) {
    return tooLarge(name, header.size);
  }
  // A JPEG may name its size only after long metadata; it counts as the largest picture till read.
  const QSize bound = header.size.isValid() ? header.size : QSize(maxSide, maxSide);
  if (info.st_size > largestFileFor(bound)) {
    return tr("“%1” is far larger than a picture of its size can be.").arg(name);
  }
  QByteArray bytes = *head;
  if (info.st_size > head->size()) {
    const std::optional<QByteArray> rest = readUpTo(fd, info.st_size - head->size());
    if (!rest) {
      return tr("“%1” cannot be read: %2.").arg(name, QString::fromLocal8Bit(std::strerror(errno)));
    }
    bytes += *rest;
  }
  if (!header.size.isValid()) {
    header = readHeader(bytes);
    if (header.size.width() > maxSide || header.size.height() > maxSide) {
      return tooLarge(name, header.size);
    }
  }
  return Checked{path, header.format == "png" ? Format::png : Format::jpeg, std::move(bytes)};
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
  // Qt refuses pictures above 256 MiB by default: room for the largest `check` lets through,
  // and no more. (Qt 6.4 keeps one limit for the whole program.)
  static std::once_flag raised;
  std::call_once(raised, [] { QImageReader::setAllocationLimit(largestPictureMiB); });
  QImage image = reader.read();
  if (image.isNull()) {
    return tr("“%1” cannot be read: %2.").arg(QFileInfo(file.path).fileName(), reader.errorString());
  }
  return image;
}

} // namespace PictureFile
