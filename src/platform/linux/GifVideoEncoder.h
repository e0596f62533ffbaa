// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/VideoEncoder.h"

#include <QSize>
#include <QString>
#include <memory>

// Animated GIFs as the best GIF encoders make them: each frame with a palette of its own
// (libimagequant, dithered), only the rectangle that changed written, and in it the pixels
// that did not change left transparent, so the frame before shows through. Written as it goes
// (giflib over the file's descriptor): a file cut short holds every frame before the cut.
class GifVideoEncoder : public VideoEncoder {
public:
  struct Opened {
    std::unique_ptr<GifVideoEncoder> encoder;
    QString problem; // when there is no encoder
  };
  static Opened open(const QString &path, QSize size, int fps);
  ~GifVideoEncoder() override;
  GifVideoEncoder(const GifVideoEncoder &) = delete;
  GifVideoEncoder &operator=(const GifVideoEncoder &) = delete;

  std::optional<QString> add(const QImage &image, int64_t slot) override;
  std::optional<QString> finish(int64_t endSlot) override;

private:
  struct Impl;
  explicit GifVideoEncoder(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};
