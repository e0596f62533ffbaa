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

struct Loaded {
  QImage image;
  Format format = Format::png;
  QByteArray bytes; // the file as it was read
};

// The picture at `path`, or the sentence that tells the user why it cannot be edited. A
// PNG goes to `decoder` first; Qt's reader reads what it declines.
std::variant<Loaded, QString> load(const QString &path, PictureDecoder &decoder);

// The format a file's name asks for: JPEG for .jpg/.jpeg, PNG otherwise.
Format formatOfName(const QString &path);

} // namespace PictureFile
