// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

struct wl_buffer;
struct wl_shm;

// Shared-memory buffers the compositor copies frames into, kept for the next capture once
// their picture is gone: the first write to each page of a fresh buffer costs far more
// than the copy itself (about 100 ms for a 4K frame), in the compositor and here.
class ShmBufferPool : public std::enable_shared_from_this<ShmBufferPool> {
public:
  struct Layout {
    uint32_t format = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t stride = 0;
    bool operator==(const Layout &) const = default;
  };
  struct Slot;

  // `shm` stays owned by the caller and must outlive the pool's use (see close()).
  explicit ShmBufferPool(wl_shm *shm);
  ~ShmBufferPool();
  ShmBufferPool(const ShmBufferPool &) = delete;
  ShmBufferPool &operator=(const ShmBufferPool &) = delete;

  // A free buffer of this layout, or a new one; null when there is no memory for it.
  Slot *acquire(const Layout &layout);
  static wl_buffer *bufferOf(const Slot &slot);
  // The slot's pixels as a picture that gives the slot back when its last copy goes.
  QImage picture(Slot *slot, QImage::Format format);
  // Gives back a slot whose copy failed.
  void giveBack(Slot *slot);
  // How many free buffers are kept (the least recently used beyond that are freed).
  void setKept(size_t kept);
  // Destroys every buffer's protocol object, before the connection closes; pictures still
  // out keep their memory until they go.
  void close();

private:
  static void pictureGone(void *slot);
  void release(Slot *slot);
  static void destroy(Slot *slot);

  wl_shm *shm_;
  std::mutex mutex_;
  std::vector<Slot *> free_; // most recently used last
  std::vector<Slot *> lent_;
  size_t kept_ = 1;
  bool closed_ = false;
};
