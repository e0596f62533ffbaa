// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/client/ShmBuffer.h"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

// Creates pixel memory that this process and the compositor both map, and wraps it as a wl_buffer
// and as a QImage. The destructor releases both the buffer and the mapping.
std::unique_ptr<ShmBuffer> ShmBuffer::make(wl_shm *shm, const QSize &pixels) {
  if (pixels.isEmpty()) {
    return nullptr;
  }
  // Four bytes per ARGB pixel with no row padding: 100x50 pixels give a stride of 400 and 20000
  // bytes.
  const size_t stride = size_t(pixels.width()) * 4;
  const size_t bytes = stride * size_t(pixels.height());
  const int fd = memfd_create("vistel-buffer", MFD_CLOEXEC);
  if (fd < 0) {
    return nullptr;
  }
  void *memory = MAP_FAILED;
  if (ftruncate(fd, off_t(bytes)) == 0) {
    memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  }
  if (memory == MAP_FAILED) {
    close(fd);
    return nullptr;
  }
  std::unique_ptr<ShmBuffer> made(new ShmBuffer);
  wl_shm_pool *pool = wl_shm_create_pool(shm, fd, int32_t(bytes));
  made->buffer_ =
      wl_shm_pool_create_buffer(pool, 0, pixels.width(), pixels.height(), int32_t(stride), WL_SHM_FORMAT_ARGB8888);
  // The buffer keeps the pool's memory alive, and the mapping outlasts the descriptor, so neither
  // handle is needed further.
  wl_shm_pool_destroy(pool);
  close(fd);
  made->memory_ = static_cast<uchar *>(memory);
  made->bytes_ = bytes;
  made->pixels_ = pixels;
  return made;
}

ShmBuffer::~ShmBuffer() {
  if (buffer_ != nullptr) {
    wl_buffer_destroy(buffer_);
  }
  if (memory_ != nullptr) {
    munmap(memory_, bytes_);
  }
}

QImage ShmBuffer::image() const {
  // The image wraps the shared memory without copying it, so it must not outlive this buffer.
  return {memory_, pixels_.width(), pixels_.height(), qsizetype(pixels_.width()) * 4,
          QImage::Format_ARGB32_Premultiplied};
}
