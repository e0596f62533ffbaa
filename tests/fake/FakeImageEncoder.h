// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/ImageEncoder.h"

#include <QBuffer>

// Encodes with Qt's own writers, remembers the JPEG quality asked for, and fails when a
// test says so.
class FakeImageEncoder : public ImageEncoder {
public:
  std::optional<QByteArray> png(const QImage &image) override { return write(image, "png", -1); }
  std::optional<QByteArray> jpeg(const QImage &image, double quality) override {
    jpegQualities.push_back(quality);
    return write(image, "jpeg", static_cast<int>(quality * 100));
  }

  bool fails = false;
  std::vector<double> jpegQualities;

private:
  std::optional<QByteArray> write(const QImage &image, const char *format, int quality) const {
    if (fails) {
      return std::nullopt;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format, quality)) {
      return std::nullopt;
    }
    return bytes;
  }
};
