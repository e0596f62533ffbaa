// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/linux/FastImageEncoder.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <isa-l/igzip_lib.h>
#include <jpeglib.h>
#include <libdeflate.h>
#include <memory>
#include <sys/mman.h>
#include <vector>
#include <zlib.h>

namespace {

// PNG --------------------------------------------------------------------------------

void appendChunk(QByteArray &out, const char type[4], const char *data, size_t size) {
  const auto length = qToBigEndian(static_cast<quint32>(size));
  out.append(reinterpret_cast<const char *>(&length), 4);
  const qsizetype start = out.size();
  out.append(type, 4);
  out.append(data, static_cast<qsizetype>(size));
  uLong crc = crc32(0L, reinterpret_cast<const Bytef *>(out.constData() + start), static_cast<uInt>(4 + size));
  const auto crcBig = qToBigEndian(static_cast<quint32>(crc));
  out.append(reinterpret_cast<const char *>(&crcBig), 4);
}

// One row of BGRX or BGRA pixels as RGB or RGBA bytes.
void unpackRow(const QRgb *in, int width, bool alpha, uint8_t *out) {
  if (alpha) {
    for (int x = 0; x < width; ++x) {
      const QRgb p = in[x];
      out[0] = static_cast<uint8_t>(qRed(p));
      out[1] = static_cast<uint8_t>(qGreen(p));
      out[2] = static_cast<uint8_t>(qBlue(p));
      out[3] = static_cast<uint8_t>(qAlpha(p));
      out += 4;
    }
  } else {
    for (int x = 0; x < width; ++x) {
      const QRgb p = in[x];
      out[0] = static_cast<uint8_t>(qRed(p));
      out[1] = static_cast<uint8_t>(qGreen(p));
      out[2] = static_cast<uint8_t>(qBlue(p));
      out += 3;
    }
  }
}

uint8_t paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a);
  const int pb = std::abs(p - b);
  const int pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) {
    return static_cast<uint8_t>(a);
  }
  return static_cast<uint8_t>(pb <= pc ? b : c);
}

// A filtered byte's distance from zero, read as a signed difference.
inline uint32_t magnitude(uint8_t value) {
  return value < 128 ? value : 256U - value;
}

// Writes the filter byte and the filtered row into `out`; `previous` is all zeros for row 0.
// The loops are kept plain, without branches, so the compiler turns them into vector code.
void filterRow(FastImageEncoder::Filter filter, const uint8_t *__restrict row, const uint8_t *__restrict previous,
               size_t bytes, size_t bpp, uint8_t *__restrict out) {
  using Filter = FastImageEncoder::Filter;
  const size_t lead = std::min(bpp, bytes);
  if (filter == Filter::cheapest) {
    // Picks the filter whose output has the smallest sum of magnitudes, among the cheap ones.
    uint32_t none = 0;
    uint32_t sub = 0;
    uint32_t up = 0;
    for (size_t i = 0; i < lead; ++i) {
      none += magnitude(row[i]);
      sub += magnitude(row[i]);
      up += magnitude(static_cast<uint8_t>(row[i] - previous[i]));
    }
    for (size_t i = lead; i < bytes; ++i) {
      none += magnitude(row[i]);
      sub += magnitude(static_cast<uint8_t>(row[i] - row[i - bpp]));
      up += magnitude(static_cast<uint8_t>(row[i] - previous[i]));
    }
    filter = none <= sub && none <= up ? Filter::none : sub <= up ? Filter::sub : Filter::up;
  }
  ++out;
  switch (filter) {
  case Filter::none:
    out[-1] = 0;
    std::memcpy(out, row, bytes);
    return;
  case Filter::sub:
    out[-1] = 1;
    std::memcpy(out, row, lead);
    for (size_t i = lead; i < bytes; ++i) {
      out[i] = static_cast<uint8_t>(row[i] - row[i - bpp]);
    }
    return;
  case Filter::up:
    out[-1] = 2;
    for (size_t i = 0; i < bytes; ++i) {
      out[i] = static_cast<uint8_t>(row[i] - previous[i]);
    }
    return;
  case Filter::paeth:
  case Filter::cheapest:
    out[-1] = 4;
    for (size_t i = 0; i < lead; ++i) {
      out[i] = static_cast<uint8_t>(row[i] - previous[i]); // left and upper left are zero
    }
    for (size_t i = lead; i < bytes; ++i) {
      out[i] = static_cast<uint8_t>(row[i] - paeth(row[i - bpp], previous[i], previous[i - bpp]));
    }
    return;
  }
}

struct Part {
  QByteArray deflated; // raw deflate, ending byte-aligned (sync flush) or final
  uint32_t adler = 1;
  size_t length = 0;
  bool ok = false;
};

// Unpacks and filters rows [first, last): row i of them goes to `place(i)`, then to `take`.
template <class Place, class Take>
void filterRows(const QImage &image, int first, int last, FastImageEncoder::Filter filter, Place place, Take take) {
  const bool alpha = image.hasAlphaChannel();
  const size_t bpp = alpha ? 4 : 3;
  const size_t bytes = static_cast<size_t>(image.width()) * bpp;
  std::vector<uint8_t> previous(bytes); // zeros above the first row
  std::vector<uint8_t> current(bytes);
  if (first > 0) {
    unpackRow(reinterpret_cast<const QRgb *>(image.constScanLine(first - 1)), image.width(), alpha, previous.data());
  }
  for (int y = first; y < last; ++y) {
    unpackRow(reinterpret_cast<const QRgb *>(image.constScanLine(y)), image.width(), alpha, current.data());
    uint8_t *filtered = place(y - first);
    filterRow(filter, current.data(), previous.data(), bytes, bpp, filtered);
    if (!take(filtered, bytes + 1, y + 1 == last)) {
      return;
    }
    std::swap(previous, current);
  }
}

size_t filteredBytes(const QImage &image, int first, int last) {
  const size_t bpp = image.hasAlphaChannel() ? 4 : 3;
  return static_cast<size_t>(last - first) * (static_cast<size_t>(image.width()) * bpp + 1);
}

// Rows [first, last) as a piece that ends byte-aligned, to be followed by another: ISA-L's
// fastest level, streamed row by row.
Part fastPiece(const QImage &image, int first, int last, FastImageEncoder::Filter filter) {
  Part part;
  part.length = filteredBytes(image, first, last);
  std::vector<uint8_t> levelBuffer(ISAL_DEF_LVL1_DEFAULT);
  isal_zstream stream{};
  isal_deflate_init(&stream);
  stream.level = 1;
  stream.level_buf = levelBuffer.data();
  stream.level_buf_size = static_cast<uint32_t>(levelBuffer.size());
  // Room for rows that do not compress at all, grown if even that is not enough.
  const auto rowsBytes = static_cast<qsizetype>(part.length);
  part.deflated.resize(rowsBytes + rowsBytes / 8 + 1024);
  stream.next_out = reinterpret_cast<uint8_t *>(part.deflated.data());
  stream.avail_out = static_cast<uint32_t>(part.deflated.size());
  bool ok = true;
  std::vector<uint8_t> filtered(part.length / std::max(1, last - first));
  const auto place = [&](int) { return filtered.data(); };
  filterRows(image, first, last, filter, place, [&](const uint8_t *row, size_t size, bool lastRow) {
    part.adler = isal_adler32(part.adler, row, size);
    stream.next_in = const_cast<uint8_t *>(row);
    stream.avail_in = static_cast<uint32_t>(size);
    stream.flush = lastRow ? SYNC_FLUSH : NO_FLUSH;
    do {
      if (stream.avail_out == 0) {
        const qsizetype written = part.deflated.size();
        part.deflated.resize(written * 2);
        stream.next_out = reinterpret_cast<uint8_t *>(part.deflated.data()) + written;
        stream.avail_out = static_cast<uint32_t>(written);
      }
      ok = isal_deflate(&stream) == COMP_OK;
      // After the flush, all of it is out once the compressor waits for a new block.
    } while (ok && (stream.avail_in != 0 || (lastRow && stream.internal_state.state != ZSTATE_NEW_HDR)));
    return ok;
  });
  part.deflated.resize(static_cast<qsizetype>(stream.total_out));
  part.ok = ok;
  return part;
}

// Memory for a piece's filtered rows, mapped in whole at once: filling fresh pages one
// fault at a time would cost more than the compression.
struct RowsMemory {
  explicit RowsMemory(size_t bytes)
      : size(bytes), data(static_cast<uint8_t *>(mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                                                      MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0))) {}
  ~RowsMemory() {
    if (data != MAP_FAILED) {
      munmap(data, size);
    }
  }
  RowsMemory(const RowsMemory &) = delete;
  RowsMemory &operator=(const RowsMemory &) = delete;
  size_t size;
  uint8_t *data;
};

// Rows [first, last) as the stream's final piece: libdeflate at `level`, tighter and slower
// than the fast pieces; its output always ends a stream.
Part tightPiece(const QImage &image, int first, int last, FastImageEncoder::Filter filter, int level) {
  Part part;
  part.length = filteredBytes(image, first, last);
  const RowsMemory rows(part.length);
  libdeflate_compressor *compressor = libdeflate_alloc_compressor(level);
  if (rows.data == MAP_FAILED || compressor == nullptr) {
    libdeflate_free_compressor(compressor);
    return part;
  }
  const size_t rowBytes = part.length / static_cast<size_t>(last - first);
  filterRows(
      image, first, last, filter, [&](int i) { return rows.data + rowBytes * static_cast<size_t>(i); },
      [](const uint8_t *, size_t, bool) { return true; });
  part.adler = libdeflate_adler32(1, rows.data, rows.size);
  part.deflated.resize(static_cast<qsizetype>(libdeflate_deflate_compress_bound(compressor, rows.size)));
  const size_t written =
      libdeflate_deflate_compress(compressor, rows.data, rows.size, part.deflated.data(), part.deflated.size());
  libdeflate_free_compressor(compressor);
  part.deflated.resize(static_cast<qsizetype>(written));
  part.ok = written > 0;
  return part;
}

// JPEG -------------------------------------------------------------------------------

struct JpegErrors {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

void jpegFail(j_common_ptr info) {
  std::longjmp(reinterpret_cast<JpegErrors *>(info->err)->jump, 1);
}
void jpegSilent(j_common_ptr /*info*/) {}

} // namespace

std::optional<QByteArray> FastImageEncoder::png(const QImage &source) {
  if (source.isNull()) {
    return std::nullopt;
  }
  const QImage image = source.hasAlphaChannel() ? source.convertToFormat(QImage::Format_ARGB32)
                                                : source.convertToFormat(QImage::Format_RGB32);
  QByteArray out;
  out.append("\x89PNG\r\n\x1a\n", 8);
  struct {
    quint32 width, height;
    uint8_t depth, colourType, compression, filter, interlace;
  } ihdr{qToBigEndian(static_cast<quint32>(image.width())),
         qToBigEndian(static_cast<quint32>(image.height())),
         8,
         static_cast<uint8_t>(image.hasAlphaChannel() ? 6 : 2),
         0,
         0,
         0};
  static_assert(sizeof ihdr >= 13);
  appendChunk(out, "IHDR", reinterpret_cast<const char *>(&ihdr), 13);

  // Pieces of one zlib stream, deflated side by side and joined at byte-aligned flushes:
  // the first rows in fast pieces of equal height, the last share in the tight one.
  const int pieces = std::clamp(options_.threads, 1, std::max(1, image.height() / 64));
  const int tightRows = pieces == 1 ? image.height()
                                    : std::clamp(static_cast<int>(std::lround(image.height() * options_.tightShare)), 1,
                                                 image.height() - (pieces - 1));
  const int fastRows = image.height() - tightRows;
  std::vector<std::future<Part>> futures;
  for (int i = 0; i + 1 < pieces; ++i) {
    futures.push_back(std::async(std::launch::async, fastPiece, std::cref(image), fastRows * i / (pieces - 1),
                                 fastRows * (i + 1) / (pieces - 1), options_.filter));
  }
  std::vector<Part> parts;
  parts.reserve(static_cast<size_t>(pieces));
  Part tight = tightPiece(image, fastRows, image.height(), options_.filter, options_.tightLevel);
  for (auto &future : futures) {
    parts.push_back(future.get());
  }
  parts.push_back(std::move(tight));

  uLong adler = parts[0].adler;
  for (size_t i = 1; i < parts.size(); ++i) {
    adler = adler32_combine(adler, parts[i].adler, static_cast<z_off_t>(parts[i].length));
  }
  QByteArray zlib;
  qsizetype total = 6;
  for (const Part &part : parts) {
    if (!part.ok) {
      return std::nullopt;
    }
    total += part.deflated.size();
  }
  zlib.reserve(total);
  zlib.append(char(0x78));
  zlib.append(char(0x5e)); // a 32 KiB window, the default compression level
  for (const Part &part : parts) {
    zlib.append(part.deflated);
  }
  const auto adlerBig = qToBigEndian(static_cast<quint32>(adler));
  zlib.append(reinterpret_cast<const char *>(&adlerBig), 4);
  out.reserve(out.size() + zlib.size() + 64);
  appendChunk(out, "IDAT", zlib.constData(), static_cast<size_t>(zlib.size()));
  appendChunk(out, "IEND", nullptr, 0);
  return out;
}

std::optional<QByteArray> FastImageEncoder::jpeg(const QImage &source, double quality) {
  if (source.isNull()) {
    return std::nullopt;
  }
  // JPEG has no alpha: transparent pixels are shown over white, as a viewer would.
  QImage image = source.convertToFormat(QImage::Format_RGB32);
  if (source.hasAlphaChannel()) {
    image.fill(Qt::white);
    QImage over = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
      auto *dst = reinterpret_cast<QRgb *>(image.scanLine(y));
      const auto *src = reinterpret_cast<const QRgb *>(over.constScanLine(y));
      for (int x = 0; x < image.width(); ++x) {
        const int a = qAlpha(src[x]);
        dst[x] = qRgb(qRed(src[x]) + 255 - a, qGreen(src[x]) + 255 - a, qBlue(src[x]) + 255 - a);
      }
    }
  }

  jpeg_compress_struct info{};
  JpegErrors errors{};
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = jpegFail;
  errors.manager.output_message = jpegSilent;
  // Kept off the stack frame that longjmp returns to, so its fields stay valid there.
  struct Output {
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    ~Output() { std::free(buffer); }
  };
  const auto output = std::make_unique<Output>();
  if (setjmp(errors.jump) != 0) {
    jpeg_destroy_compress(&info);
    return std::nullopt;
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &output->buffer, &output->size);
  info.image_width = static_cast<JDIMENSION>(image.width());
  info.image_height = static_cast<JDIMENSION>(image.height());
  info.input_components = 4;
  info.in_color_space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, std::clamp(static_cast<int>(std::lround(quality * 100)), 0, 100), TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    auto *row = const_cast<JSAMPROW>(image.constScanLine(static_cast<int>(info.next_scanline)));
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return QByteArray(reinterpret_cast<const char *>(output->buffer), static_cast<qsizetype>(output->size));
}
