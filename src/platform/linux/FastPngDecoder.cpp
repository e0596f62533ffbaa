// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/linux/FastPngDecoder.h"

#include <QtEndian>
#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <isa-l/igzip_lib.h>
#include <mutex>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>
#include <zlib.h>

namespace {

constexpr std::array<uint8_t, 8> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr uint32_t largestSide = 1U << 16;        // far beyond any screen; QImage's own limits apply below it
constexpr size_t batchBytes = size_t{128} * 1024; // inflated at a time
constexpr int ringBatches = 4;
constexpr size_t largestInflation = 1100; // deflate never expands its input more than about 1032 times

uint32_t bigEndian32(const uint8_t *bytes) {
  return qFromBigEndian<quint32>(bytes);
}

// The parts of a PNG file this decoder reads it by.
struct Layout {
  int width = 0;
  int height = 0;
  size_t channels = 0;                                  // 3: RGB, 4: RGBA
  std::vector<std::pair<const uint8_t *, size_t>> idat; // the zlib stream, in its chunks' pieces
  std::optional<std::pair<int, int>> dotsPerMeter;
};

// The file's chunks, when all of them are well formed and of kinds this decoder reads.
std::optional<Layout> layoutOf(const QByteArray &file) {
  const auto *data = reinterpret_cast<const uint8_t *>(file.constData());
  const auto size = static_cast<size_t>(file.size());
  if (size < signature.size() || !std::equal(signature.begin(), signature.end(), data)) {
    return std::nullopt;
  }
  Layout layout;
  bool header = false;
  bool idatEnded = false;
  for (size_t at = signature.size();;) {
    if (size - at < 12) {
      return std::nullopt;
    }
    const uint32_t length = bigEndian32(data + at);
    if (length > size - at - 12) {
      return std::nullopt;
    }
    const uint8_t *type = data + at + 4;
    const uint8_t *body = type + 4;
    if (crc32(0, type, length + 4) != bigEndian32(body + length)) {
      return std::nullopt;
    }
    at += 12 + static_cast<size_t>(length);
    const std::string_view name(reinterpret_cast<const char *>(type), 4);
    if (!header) {
      if (name != "IHDR" || length != 13) {
        return std::nullopt;
      }
      const uint32_t width = bigEndian32(body);
      const uint32_t height = bigEndian32(body + 4);
      const uint8_t depth = body[8], colour = body[9], compression = body[10], filter = body[11], interlace = body[12];
      if (width == 0 || height == 0 || width > largestSide || height > largestSide || depth != 8 ||
          (colour != 2 && colour != 6) || compression != 0 || filter != 0 || interlace != 0) {
        return std::nullopt;
      }
      layout.width = static_cast<int>(width);
      layout.height = static_cast<int>(height);
      layout.channels = colour == 6 ? 4 : 3;
      header = true;
    } else if (name == "IDAT") {
      if (idatEnded) {
        return std::nullopt; // the stream's chunks must follow each other
      }
      layout.idat.emplace_back(body, length);
    } else if (name == "IEND") {
      break;
    } else if (name == "pHYs" && length == 9 && body[8] == 1 && layout.idat.empty()) {
      // Qt takes the resolution when it is given per metre.
      const uint32_t x = bigEndian32(body);
      const uint32_t y = bigEndian32(body + 4);
      if (x > INT32_MAX || y > INT32_MAX) {
        return std::nullopt;
      }
      layout.dotsPerMeter = std::pair(static_cast<int>(x), static_cast<int>(y));
    } else {
      // Any other chunk may change what Qt makes of the file (colours, transparency, text).
      return std::nullopt;
    }
    idatEnded = !layout.idat.empty() && name != "IDAT";
  }
  // A zlib stream of deflate with at most a 32 KiB window and no preset dictionary.
  std::array<uint8_t, 2> start{};
  size_t known = 0;
  for (const auto &[piece, length] : layout.idat) {
    for (size_t i = 0; i < length && known < start.size(); ++i) {
      start.at(known++) = piece[i];
    }
  }
  if (known < start.size() || (start[0] & 0x0f) != 8 || (start[0] >> 4) > 7 || (start[1] & 0x20) != 0) {
    return std::nullopt;
  }
  return layout;
}

uint8_t paeth(int left, int up, int upLeft) {
  const int estimate = left + up - upLeft;
  const int toLeft = std::abs(estimate - left);
  const int toUp = std::abs(estimate - up);
  const int toUpLeft = std::abs(estimate - upLeft);
  if (toLeft <= toUp && toLeft <= toUpLeft) {
    return static_cast<uint8_t>(left);
  }
  return static_cast<uint8_t>(toUp <= toUpLeft ? up : upLeft);
}

// Undoes a row's filter in place, for pixels of `Bpp` bytes; `previous` is the row above,
// unfiltered (zeros above the first). The bytes to the left and upper left ride along in
// registers, so each channel is one short chain of additions.
template <size_t Bpp>
bool unfilterRow(uint8_t filter, uint8_t *__restrict row, const uint8_t *__restrict previous, size_t bytes) {
  std::array<uint8_t, Bpp> left{};
  std::array<uint8_t, Bpp> upLeft{};
  switch (filter) {
  case 0:
    return true;
  case 1:
    for (size_t i = 0; i < bytes; i += Bpp) {
      for (size_t c = 0; c < Bpp; ++c) {
        left[c] = static_cast<uint8_t>(row[i + c] + left[c]);
        row[i + c] = left[c];
      }
    }
    return true;
  case 2:
    for (size_t i = 0; i < bytes; ++i) {
      row[i] = static_cast<uint8_t>(row[i] + previous[i]);
    }
    return true;
  case 3:
    for (size_t i = 0; i < bytes; i += Bpp) {
      for (size_t c = 0; c < Bpp; ++c) {
        left[c] = static_cast<uint8_t>(row[i + c] + ((left[c] + previous[i + c]) >> 1));
        row[i + c] = left[c];
      }
    }
    return true;
  case 4:
    for (size_t i = 0; i < bytes; i += Bpp) {
      for (size_t c = 0; c < Bpp; ++c) {
        const uint8_t up = previous[i + c];
        left[c] = static_cast<uint8_t>(row[i + c] + paeth(left[c], up, upLeft[c]));
        upLeft[c] = up;
        row[i + c] = left[c];
      }
    }
    return true;
  default:
    return false;
  }
}

// RGB or RGBA bytes as the pixels of QImage::Format_RGB32 or Format_ARGB32.
template <size_t Bpp> void packRow(const uint8_t *__restrict in, int width, QRgb *__restrict out) {
  for (int x = 0; x < width; ++x, in += Bpp) {
    out[x] = qRgba(in[0], in[1], in[2], Bpp == 4 ? in[3] : 0xff);
  }
}

// One row: its filter undone, then packed into `out`.
bool readRow(size_t channels, uint8_t *row, const uint8_t *previous, size_t bytes, int width, QRgb *out) {
  if (channels == 4) {
    if (!unfilterRow<4>(row[0], row + 1, previous, bytes)) {
      return false;
    }
    packRow<4>(row + 1, width, out);
  } else {
    if (!unfilterRow<3>(row[0], row + 1, previous, bytes)) {
      return false;
    }
    packRow<3>(row + 1, width, out);
  }
  return true;
}

// Filtered rows on their way from the inflating thread to the unfiltering one: slots for a
// few batches of rows, each filled once the row that used it as the previous one is done.
class RowRing {
public:
  RowRing(size_t rowBytes, int batchRows)
      : rowBytes_(rowBytes), batchRows_(batchRows), rows_(batchRows * ringBatches),
        memory_(rowBytes * static_cast<size_t>(rows_)) {}

  uint8_t *slot(int row) { return memory_.data() + rowBytes_ * static_cast<size_t>(row % rows_); }

  // Inflating: waits until rows up to `end` have room; false once the other side gave up.
  bool waitForRoom(int end) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return failed_ || end - freed_ <= rows_; });
    return !failed_;
  }
  void produced(int rows) {
    const std::lock_guard lock(mutex_);
    produced_ = rows;
    changed_.notify_all();
  }
  // Unfiltering: waits until `row` is inflated; false once the other side gave up.
  bool waitForRow(int row) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return failed_ || produced_ > row; });
    return produced_ > row;
  }
  void freed(int rows) {
    const std::lock_guard lock(mutex_);
    freed_ = rows;
    if (rows % batchRows_ == 0) {
      changed_.notify_all(); // room for a whole batch more: the inflating side waits for no less
    }
  }
  void fail() {
    const std::lock_guard lock(mutex_);
    failed_ = true;
    changed_.notify_all();
  }

private:
  size_t rowBytes_;
  int batchRows_;
  int rows_;
  std::vector<uint8_t> memory_;
  std::mutex mutex_;
  std::condition_variable changed_;
  int produced_ = 0; // rows inflated into their slots
  int freed_ = 0;    // rows whose slots may be filled again
  bool failed_ = false;
};

// The picture's memory, fresh from the system: touching a page costs a fault, better taken
// on the inflating thread, ahead of the unfiltering one.
struct Pixels {
  uchar *bits;
  size_t bytesPerLine;

  void touchRows(int first, int end) const {
    constexpr size_t page = 4096;
    for (size_t at = static_cast<size_t>(first) * bytesPerLine; at < static_cast<size_t>(end) * bytesPerLine;
         at += page) {
      bits[at] = 0;
    }
  }
};

// Inflates the whole stream into the ring, batch by batch; true when it held exactly the
// rows, ended there and its checksum matched.
bool inflateRows(const Layout &layout, size_t rowBytes, int batchRows, RowRing &ring, const Pixels &pixels) {
  inflate_state state;
  isal_inflate_init(&state);
  state.crc_flag = ISAL_ZLIB;
  size_t piece = 0;
  state.next_in = const_cast<uint8_t *>(layout.idat.front().first);
  state.avail_in = static_cast<uint32_t>(layout.idat.front().second);
  // Output of `bytes` at `out`, drawing on the chunks in turn.
  const auto inflateInto = [&](uint8_t *out, size_t bytes) {
    state.next_out = out;
    state.avail_out = static_cast<uint32_t>(bytes);
    while (state.avail_out > 0 && state.block_state != ISAL_BLOCK_FINISH) {
      if (state.avail_in == 0 && piece + 1 < layout.idat.size()) {
        ++piece;
        state.next_in = const_cast<uint8_t *>(layout.idat[piece].first);
        state.avail_in = static_cast<uint32_t>(layout.idat[piece].second);
      }
      const uint32_t room = state.avail_out;
      const int result = isal_inflate(&state);
      if (result < 0 || result == ISAL_NEED_DICT) {
        return false;
      }
      if (state.avail_in == 0 && piece + 1 == layout.idat.size() && state.avail_out == room &&
          state.block_state != ISAL_BLOCK_FINISH) {
        return false; // the stream is cut short
      }
    }
    return state.avail_out == 0;
  };
  for (int first = 0; first < layout.height; first += batchRows) {
    const int end = std::min(layout.height, first + batchRows);
    if (!ring.waitForRoom(end) || !inflateInto(ring.slot(first), rowBytes * static_cast<size_t>(end - first))) {
      return false;
    }
    pixels.touchRows(first, end); // before the rows are handed over: from then on they are the other side's
    ring.produced(end);
  }
  // The end of the stream and its checksum, with no further data.
  uint8_t extra = 0;
  if (inflateInto(&extra, 1) || state.block_state != ISAL_BLOCK_FINISH) {
    return false;
  }
  return state.avail_in == 0 && piece + 1 == layout.idat.size();
}

} // namespace

std::optional<QImage> FastPngDecoder::png(const QByteArray &file) {
  const std::optional<Layout> layout = layoutOf(file);
  if (!layout) {
    return std::nullopt;
  }
  const size_t bytes = static_cast<size_t>(layout->width) * layout->channels;
  const size_t rowBytes = bytes + 1; // the filter's byte first
  size_t compressed = 0;
  for (const auto &[data, size] : layout->idat) {
    compressed += size;
  }
  // A picture far larger than its data could hold is not taken as memory first.
  if (rowBytes * static_cast<size_t>(layout->height) > compressed * largestInflation) {
    return std::nullopt;
  }
  QImage image(layout->width, layout->height, layout->channels == 4 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  if (image.isNull()) {
    return std::nullopt;
  }
  const int batchRows = static_cast<int>(std::clamp<size_t>(batchBytes / rowBytes, 1, layout->height));
  RowRing ring(rowBytes, batchRows);
  const Pixels pixels{image.bits(), static_cast<size_t>(image.bytesPerLine())};
  bool inflated = false;
  std::thread inflating;
  try {
    inflating = std::thread([&] {
      inflated = inflateRows(*layout, rowBytes, batchRows, ring, pixels);
      if (!inflated) {
        ring.fail();
      }
    });
  } catch (const std::system_error &) {
    return std::nullopt;
  }
  const std::vector<uint8_t> zeros(bytes);
  const uint8_t *previous = zeros.data();
  bool unfiltered = true;
  for (int y = 0; y < layout->height && unfiltered; ++y) {
    uint8_t *row = ring.slot(y);
    unfiltered = ring.waitForRow(y) &&
                 readRow(layout->channels, row, previous, bytes, layout->width,
                         reinterpret_cast<QRgb *>(pixels.bits + pixels.bytesPerLine * static_cast<size_t>(y)));
    if (unfiltered) {
      previous = row + 1;
      ring.freed(y); // every row above this one
    }
  }
  if (!unfiltered) {
    ring.fail();
  }
  inflating.join();
  if (!unfiltered || !inflated) {
    return std::nullopt;
  }
  if (layout->dotsPerMeter) {
    image.setDotsPerMeterX(layout->dotsPerMeter->first);
    image.setDotsPerMeterY(layout->dotsPerMeter->second);
  }
  return image;
}
