// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/ImageEncoder.h"

// PNG written with its own deflate settings, split across threads; JPEG through
// libjpeg-turbo. Both read the captured BGRX rows directly.
class FastImageEncoder : public ImageEncoder {
public:
  enum class Filter { none, sub, up, paeth, cheapest };
  // The rows are filtered, then deflated in pieces side by side and joined into one
  // stream: the first rows by ISA-L's fastest level, the last share by libdeflate at
  // `tightLevel`, whose output always ends a stream. The defaults were chosen with
  // bench/PngOptionsBench on a 4K screen-like picture, so that both kinds of piece end
  // together and the file stays within 10 % of grim's (zlib level 6, adaptive filters).
  struct PngOptions {
    Filter filter = Filter::cheapest;
    int threads = 2;         // pieces deflated side by side
    double tightShare = 0.3; // of the rows, in the last piece (all of them in a single piece)
    int tightLevel = 6;      // libdeflate's level for the last piece
  };

  FastImageEncoder() = default;
  explicit FastImageEncoder(PngOptions options) : options_(options) {}

  std::optional<QByteArray> png(const QImage &image) override;
  std::optional<QByteArray> jpeg(const QImage &image, double quality) override;

private:
  PngOptions options_;
};
