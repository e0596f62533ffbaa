// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/x11/X11RootPixels.h"

#include "platform/x11/X11Display.h"
#include "platform/x11/X11Reply.h"

#include <QPainter>
#include <algorithm>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>
#include <xcb/shm.h>

namespace {

// A band of rows at a time: the segment stays small, so the server maps few fresh pages
// even on a first grab (one page fault per 4 KiB of a whole screen costs more than the
// copy out of it).
constexpr size_t bandBytes = size_t(2) << 20;

// A 32-bit picture in memory of its own that the system may back with huge pages, so
// filling a whole screen of it costs a few page faults instead of one per 4 KiB.
QImage pictureOfSize(QSize size) {
  const size_t bytes = static_cast<size_t>(size.width()) * static_cast<size_t>(size.height()) * 4;
  void *memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) {
    return {};
  }
  madvise(memory, bytes, MADV_HUGEPAGE);
  struct Mapping {
    void *memory;
    size_t bytes;
  };
  return QImage(
      static_cast<uchar *>(memory), size.width(), size.height(), static_cast<qsizetype>(size.width()) * 4,
      QImage::Format_RGB32,
      [](void *info) {
        const auto *mapping = static_cast<Mapping *>(info);
        munmap(mapping->memory, mapping->bytes);
        delete mapping;
      },
      new Mapping{memory, bytes});
}

} // namespace

// Memory shared with the server, kept from one grab to the next.
struct X11RootPixels::Segment {
  xcb_connection_t *connection = nullptr; // null once that connection is gone
  xcb_shm_seg_t id = 0;
  void *memory = nullptr;
  size_t bytes = 0;

  static std::unique_ptr<Segment> attach(xcb_connection_t *connection, size_t bytes) {
    const int fd = memfd_create("vistel-capture", MFD_CLOEXEC);
    if (fd < 0) {
      return nullptr;
    }
    void *memory = ftruncate(fd, static_cast<off_t>(bytes)) == 0
                       ? mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0)
                       : MAP_FAILED;
    if (memory == MAP_FAILED) {
      close(fd);
      return nullptr;
    }
    auto segment = std::make_unique<Segment>();
    segment->connection = connection;
    segment->id = xcb_generate_id(connection);
    segment->memory = memory;
    segment->bytes = bytes;
    // The server takes the descriptor over.
    if (xcb_generic_error_t *error =
            xcb_request_check(connection, xcb_shm_attach_fd_checked(connection, segment->id, fd, 0))) {
      std::free(error);
      segment->id = 0;
      return nullptr;
    }
    return segment;
  }
  ~Segment() {
    if (id != 0 && connection != nullptr && xcb_connection_has_error(connection) == 0) {
      xcb_shm_detach(connection, id);
      xcb_flush(connection);
    }
    if (memory != nullptr) {
      munmap(memory, bytes);
    }
  }
  Segment() = default;
  Segment(const Segment &) = delete;
  Segment &operator=(const Segment &) = delete;
};

X11RootPixels::X11RootPixels(X11Display &display) : display_(display) {}
X11RootPixels::~X11RootPixels() = default;

std::optional<QImage> X11RootPixels::read(const QRect &rect) {
  if (rect.isEmpty()) {
    return std::nullopt;
  }
  if (segmentGeneration_ != display_.generation()) {
    // A new connection: the server let the segment go with the old one.
    if (segment_) {
      segment_->connection = nullptr;
      segment_.reset();
    }
    segmentGeneration_ = display_.generation();
    sharedMemory_ = true;
  }
  if (sharedMemory_ && display_.sharedMemoryWithFd()) {
    if (auto image = readShared(rect)) {
      return image;
    }
    sharedMemory_ = false; // e.g. a remote display: plain requests from now on
  }
  QImage image = readRootPlainly(display_.connection(), display_.root(), rect);
  return image.isNull() ? std::nullopt : std::optional<QImage>(std::move(image));
}

bool X11RootPixels::supportedDepth(uint8_t depth) const {
  // 24-bit colour in 32-bit pixels, blue first: the layout of QImage::Format_RGB32.
  return (depth == 24 || depth == 32) &&
         xcb_get_setup(display_.connection())->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST;
}

QImage readRootPlainly(xcb_connection_t *connection, xcb_window_t root, const QRect &rect) {
  const auto r = x11Reply(
      xcb_get_image_reply(connection,
                          xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, root, static_cast<int16_t>(rect.x()),
                                        static_cast<int16_t>(rect.y()), static_cast<uint16_t>(rect.width()),
                                        static_cast<uint16_t>(rect.height()), ~0U),
                          nullptr));
  // 24-bit colour in 32-bit pixels, blue first: the layout of QImage::Format_RGB32.
  const bool layout = r && (r->depth == 24 || r->depth == 32) &&
                      xcb_get_setup(connection)->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST;
  if (!layout || xcb_get_image_data_length(r.get()) < rect.width() * rect.height() * 4) {
    return {};
  }
  QImage image = pictureOfSize(rect.size());
  if (image.isNull()) {
    return {};
  }
  const uint8_t *data = xcb_get_image_data(r.get());
  for (int y = 0; y < rect.height(); ++y) {
    std::memcpy(image.scanLine(y), data + static_cast<ptrdiff_t>(y) * rect.width() * 4,
                static_cast<size_t>(rect.width()) * 4);
  }
  return image;
}

QImage onBlack(const QImage &part, const QRect &readable, const QRect &wanted) {
  if (readable == wanted) {
    return part;
  }
  QImage whole(wanted.size(), QImage::Format_RGB32);
  whole.fill(Qt::black);
  QPainter painter(&whole);
  painter.drawImage(readable.topLeft() - wanted.topLeft(), part);
  painter.end();
  return whole;
}

std::optional<QImage> X11RootPixels::readShared(const QRect &rect) {
  xcb_connection_t *connection = display_.connection();
  const size_t rowBytes = static_cast<size_t>(rect.width()) * 4;
  if (segment_ && segment_->bytes < rowBytes) {
    segment_.reset();
  }
  if (!segment_) {
    segment_ = Segment::attach(connection, std::max(bandBytes, rowBytes));
  }
  if (!segment_) {
    return std::nullopt;
  }
  QImage image = pictureOfSize(rect.size());
  if (image.isNull()) {
    return std::nullopt;
  }
  // Two bands in flight when the segment holds two: the server fills one while the
  // other is copied out.
  const size_t slots = segment_->bytes >= 2 * rowBytes ? 2 : 1;
  const int bandRows = static_cast<int>(segment_->bytes / slots / rowBytes);
  const int bands = (rect.height() + bandRows - 1) / bandRows;
  const auto offset = [&](int band) { return static_cast<size_t>(band) % slots * bandRows * rowBytes; };
  const auto rowsOf = [&](int band) { return std::min(bandRows, rect.height() - band * bandRows); };
  const auto request = [&](int band) {
    return xcb_shm_get_image(connection, display_.root(), static_cast<int16_t>(rect.x()),
                             static_cast<int16_t>(rect.y() + band * bandRows), static_cast<uint16_t>(rect.width()),
                             static_cast<uint16_t>(rowsOf(band)), ~0U, XCB_IMAGE_FORMAT_Z_PIXMAP, segment_->id,
                             static_cast<uint32_t>(offset(band)));
  };
  xcb_shm_get_image_cookie_t cookie = request(0);
  for (int band = 0; band < bands; ++band) {
    std::optional<xcb_shm_get_image_cookie_t> next;
    if (slots == 2 && band + 1 < bands) {
      next = request(band + 1);
    }
    const auto r = x11Reply(xcb_shm_get_image_reply(connection, cookie, nullptr));
    if (!r || !supportedDepth(r->depth)) {
      if (next) {
        xcb_discard_reply(connection, next->sequence);
      }
      return std::nullopt;
    }
    const auto *bandStart = static_cast<const uchar *>(segment_->memory) + offset(band);
    std::memcpy(image.scanLine(band * bandRows), bandStart, static_cast<size_t>(rowsOf(band)) * rowBytes);
    cookie = next ? *next : (band + 1 < bands ? request(band + 1) : cookie);
  }
  return image;
}
