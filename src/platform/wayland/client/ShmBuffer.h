// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QSize>
#include <memory>

struct wl_buffer;
struct wl_shm;

// A buffer of ARGB pixels in memory shared with the compositor, drawn through a QImage.
class ShmBuffer {
public:
  // A buffer of `pixels`, or null when the memory cannot be had.
  static std::unique_ptr<ShmBuffer> make(wl_shm *shm, const QSize &pixels);
  ~ShmBuffer();
  ShmBuffer(const ShmBuffer &) = delete;
  ShmBuffer &operator=(const ShmBuffer &) = delete;

  wl_buffer *buffer() const { return buffer_; }
  QSize pixels() const { return pixels_; }
  // The buffer's pixels, premultiplied as the compositor reads them.
  QImage image() const;

private:
  ShmBuffer() = default;

  wl_buffer *buffer_ = nullptr;
  uchar *memory_ = nullptr;
  size_t bytes_ = 0;
  QSize pixels_;
};
