// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/capture/ShmBufferPool.h"

#include <algorithm>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

// Lends shared-memory buffers and takes them back for reuse. A slot moves from acquire() to lent_,
// then through picture() or giveBack() into release(), which puts it in free_ or destroys it. The
// mutex guards both lists, because a picture may end on another thread. Each slot refers weakly to
// its pool, so the pool must be held by a shared_ptr for slots to return.
struct ShmBufferPool::Slot {
  Layout layout;
  void *memory = MAP_FAILED;
  size_t bytes = 0;
  wl_buffer *buffer = nullptr; // null once the pool closed
  std::weak_ptr<ShmBufferPool> pool;
};

ShmBufferPool::ShmBufferPool(wl_shm *shm) : shm_(shm) {}

ShmBufferPool::~ShmBufferPool() {
  close();
}

ShmBufferPool::Slot *ShmBufferPool::acquire(const Layout &layout) {
  {
    const std::lock_guard lock(mutex_);
    // Searches from the back to take the most recently used match. next(fits).base() is the
    // forward iterator to that same element.
    const auto fits = std::find_if(free_.rbegin(), free_.rend(), [&](Slot *s) { return s->layout == layout; });
    if (fits != free_.rend()) {
      Slot *slot = *fits;
      free_.erase(std::next(fits).base());
      lent_.push_back(slot);
      return slot;
    }
  }
  auto slot = std::make_unique<Slot>();
  slot->layout = layout;
  slot->bytes = static_cast<size_t>(layout.stride) * layout.height;
  slot->pool = weak_from_this();
  const int fd = memfd_create("vistel-screencopy", MFD_CLOEXEC);
  if (fd < 0) {
    return nullptr;
  }
  if (ftruncate(fd, static_cast<off_t>(slot->bytes)) == 0) {
    // Mapped in whole at once: reading the picture later then takes no page fault for each
    // page, which costs more than the read itself.
    slot->memory = mmap(nullptr, slot->bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, fd, 0);
  }
  // memory starts as MAP_FAILED, so a failed ftruncate() ends here as well.
  if (slot->memory == MAP_FAILED) {
    ::close(fd);
    return nullptr;
  }
  wl_shm_pool *pool = wl_shm_create_pool(shm_, fd, static_cast<int32_t>(slot->bytes));
  slot->buffer =
      wl_shm_pool_create_buffer(pool, 0, static_cast<int32_t>(layout.width), static_cast<int32_t>(layout.height),
                                static_cast<int32_t>(layout.stride), layout.format);
  // The buffer keeps the shared memory alive in the compositor, so neither the pool object nor the
  // descriptor is needed any longer.
  wl_shm_pool_destroy(pool);
  ::close(fd);
  const std::lock_guard lock(mutex_);
  lent_.push_back(slot.get());
  return slot.release();
}

wl_buffer *ShmBufferPool::bufferOf(const Slot &slot) {
  return slot.buffer;
}

QImage ShmBufferPool::picture(Slot *slot, QImage::Format format) {
  // QImage does not copy the pixels; it calls pictureGone() with the slot when the last copy
  // sharing them goes.
  return {static_cast<uchar *>(slot->memory),
          static_cast<int>(slot->layout.width),
          static_cast<int>(slot->layout.height),
          static_cast<qsizetype>(slot->layout.stride),
          format,
          &ShmBufferPool::pictureGone,
          slot};
}

void ShmBufferPool::giveBack(Slot *slot) {
  release(slot);
}

void ShmBufferPool::setKept(size_t kept) {
  const std::lock_guard lock(mutex_);
  kept_ = std::max<size_t>(kept, 1);
}

void ShmBufferPool::close() {
  const std::lock_guard lock(mutex_);
  if (closed_) {
    return;
  }
  closed_ = true;
  for (Slot *slot : free_) {
    destroy(slot);
  }
  free_.clear();
  // Lent slots lose only their protocol object. Their mapping stays for the pictures still using
  // it, and the null buffer keeps destroy() from destroying it twice.
  for (Slot *slot : lent_) {
    wl_buffer_destroy(slot->buffer);
    slot->buffer = nullptr;
  }
  lent_.clear();
}

// The last copy of a picture may go on any thread.
void ShmBufferPool::pictureGone(void *info) {
  auto *slot = static_cast<Slot *>(info);
  // The locked pointer keeps the pool alive throughout release().
  if (const std::shared_ptr<ShmBufferPool> pool = slot->pool.lock()) {
    pool->release(slot);
  } else {
    destroy(slot);
  }
}

void ShmBufferPool::release(Slot *slot) {
  const std::lock_guard lock(mutex_);
  if (closed_) {
    destroy(slot);
    return;
  }
  lent_.erase(std::remove(lent_.begin(), lent_.end(), slot), lent_.end());
  free_.push_back(slot);
  // With kept_ at 2 and A, B, C free, A at the front is destroyed, being the longest unused.
  while (free_.size() > kept_) {
    destroy(free_.front());
    free_.erase(free_.begin());
  }
}

void ShmBufferPool::destroy(Slot *slot) {
  if (slot->buffer != nullptr) {
    wl_buffer_destroy(slot->buffer);
  }
  munmap(slot->memory, slot->bytes);
  delete slot;
}
