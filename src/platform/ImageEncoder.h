// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QImage>
#include <optional>

// Encodes captures into file bytes: lossless PNG and JPEG at a given quality.
class ImageEncoder {
public:
  virtual ~ImageEncoder() = default;
  // Nothing when the image cannot be encoded.
  virtual std::optional<QByteArray> png(const QImage &image) = 0;
  // `quality` from 0 to 1.
  virtual std::optional<QByteArray> jpeg(const QImage &image, double quality) = 0;
};
