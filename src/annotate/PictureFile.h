// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <variant>

class PictureDecoder;

// Reading a picture to edit, with a clear word for every way it can fail.
namespace PictureFile {

// Pictures larger than this on a side are refused: they would not fit in memory as an editor's layers.
inline constexpr int maxSide = 16384;

enum class Format { png, jpeg };

// A file that can be opened for editing: a PNG or JPEG picture small enough, read whole.
struct Checked {
  QString path;
  Format format = Format::png;
  QByteArray bytes;
};

// The file at `path`, read once its kind and size are checked, or the sentence that tells
// the user why it cannot be edited. Only a regular file is read, and never more than its
// picture can need; nothing waits on a pipe or a device.
std::variant<Checked, QString> check(const QString &path);
// The same for a file already open as `fd` (not taken over), named `path` to the user.
std::variant<Checked, QString> check(int fd, const QString &path);
// The file's picture, or the sentence that tells why it cannot be read. A PNG goes to
// `decoder` first; Qt's reader reads what it declines.
std::variant<QImage, QString> decode(const Checked &file, PictureDecoder &decoder);

// The format a file's name asks for: JPEG for .jpg/.jpeg, PNG otherwise.
Format formatOfName(const QString &path);

} // namespace PictureFile
