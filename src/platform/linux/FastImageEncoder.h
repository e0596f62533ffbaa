#pragma once

#include "platform/ImageEncoder.h"

// PNG written with its own deflate settings, split across threads; JPEG through
// libjpeg-turbo. Both read the captured BGRX rows directly.
class FastImageEncoder : public ImageEncoder {
public:
  enum class Filter { none, sub, up, paeth, cheapest };
  // The defaults were chosen with bench/PngOptionsBench on a 4K screen-like picture:
  // the "up" row filter at zlib level 4 writes files within 8 % of grim's (zlib level 6,
  // adaptive filters) for a third of the time more than the cheapest setting (no filter,
  // level 1, 19 % larger); two halves of the rows are deflated side by side.
  struct PngOptions {
    Filter filter = Filter::up;
    int level = 4;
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
