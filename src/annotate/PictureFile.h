// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QString>
#include <variant>

// Reading a picture to edit, with a clear word for every way it can fail.
namespace PictureFile {

// Pictures larger than this on a side are refused: they would not fit in memory as an editor's layers.
inline constexpr int maxSide = 16384;

enum class Format { png, jpeg };

struct Loaded {
  QImage image;
  Format format = Format::png;
};

// The picture at `path`, or the sentence that tells the user why it cannot be edited.
std::variant<Loaded, QString> load(const QString &path);

// The format a file's name asks for: JPEG for .jpg/.jpeg, PNG otherwise.
Format formatOfName(const QString &path);

} // namespace PictureFile
