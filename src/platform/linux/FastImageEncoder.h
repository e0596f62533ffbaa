#pragma once

#include "platform/ImageEncoder.h"

// PNG written with its own deflate settings, split across threads; JPEG through
// libjpeg-turbo. Both read the captured BGRX rows directly.
class FastImageEncoder : public ImageEncoder {
public:
  enum class Filter { none, sub, up, paeth, cheapest };
  struct PngOptions {
    Filter filter = Filter::up;
    int level = 1;
    int strategy = 0; // zlib strategy
    int threads = 2;
  };

  FastImageEncoder() = default;
  explicit FastImageEncoder(PngOptions options) : options_(options) {}

  std::optional<QByteArray> png(const QImage &image) override;
  std::optional<QByteArray> jpeg(const QImage &image, double quality) override;

private:
  PngOptions options_;
};
