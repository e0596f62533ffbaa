// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/VideoEncoder.h"

#include <QSize>
#include <QString>
#include <memory>

// Video files through FFmpeg's libraries: MP4 with H.264 (libx264), fragmented so that a file
// cut short (a crash, a full disk) plays up to its last second; WebM with VP9, whose clusters
// are written as they go. Frames carry their own durations: a frame that lasts stays one frame.
class FfmpegVideoEncoder : public VideoEncoder {
public:
  enum class Container { mp4, webm };
  struct Opened {
    std::unique_ptr<FfmpegVideoEncoder> encoder;
    QString problem; // when there is no encoder
  };
  // Frames of `size` (odd sizes lose their last column or row: the encoders need even ones).
  static Opened open(const QString &path, Container container, QSize size, int fps);
  ~FfmpegVideoEncoder() override;
  FfmpegVideoEncoder(const FfmpegVideoEncoder &) = delete;
  FfmpegVideoEncoder &operator=(const FfmpegVideoEncoder &) = delete;

  std::optional<QString> add(const QImage &image, int64_t slot) override;
  std::optional<QString> finish(int64_t endSlot) override;

private:
  struct Impl;
  explicit FfmpegVideoEncoder(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};
