// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QImage>
#include <optional>

// Reads the pixels of picture files faster than Qt's own reader, for the kinds of file
// it knows; Qt's reader stays the one for every other kind.
class PictureDecoder {
public:
  virtual ~PictureDecoder() = default;
  // The picture in the bytes of a PNG file, exactly as Qt's reader gives it (the same
  // format, pixels and resolution). Nothing when this decoder does not read that kind
  // of PNG or finds a fault in it: Qt's reader then reads the file, and words the fault.
  virtual std::optional<QImage> png(const QByteArray &file) = 0;
};
