#include "platform/linux/FastImageEncoder.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <jpeglib.h>
#include <memory>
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

// Writes the filter byte and the filtered row into `out`; `previous` is empty for row 0.
void filterRow(FastImageEncoder::Filter filter, const uint8_t *row, const uint8_t *previous, size_t bytes, int bpp,
               uint8_t *out) {
  using Filter = FastImageEncoder::Filter;
  if (filter == Filter::cheapest) {
    // Picks the filter whose output has the smallest sum of magnitudes, among the cheap ones.
    uint64_t sums[3] = {0, 0, 0};
    for (size_t i = 0; i < bytes; ++i) {
      const uint8_t left = i >= size_t(bpp) ? row[i - bpp] : 0;
      const uint8_t up = previous ? previous[i] : 0;
      sums[0] += static_cast<uint8_t>(std::abs(static_cast<int8_t>(row[i])));
      sums[1] += static_cast<uint8_t>(std::abs(static_cast<int8_t>(row[i] - left)));
      sums[2] += static_cast<uint8_t>(std::abs(static_cast<int8_t>(row[i] - up)));
    }
    const auto best = std::min_element(sums, sums + 3) - sums;
    filter = best == 0 ? Filter::none : best == 1 ? Filter::sub : Filter::up;
  }
  switch (filter) {
  case Filter::none:
    out[0] = 0;
    std::memcpy(out + 1, row, bytes);
    return;
  case Filter::sub:
    out[0] = 1;
    for (size_t i = 0; i < bytes; ++i) {
      out[1 + i] = static_cast<uint8_t>(row[i] - (i >= size_t(bpp) ? row[i - bpp] : 0));
    }
    return;
  case Filter::up:
    out[0] = 2;
    for (size_t i = 0; i < bytes; ++i) {
      out[1 + i] = static_cast<uint8_t>(row[i] - (previous ? previous[i] : 0));
    }
    return;
  case Filter::paeth:
  case Filter::cheapest:
    out[0] = 4;
    for (size_t i = 0; i < bytes; ++i) {
      const int a = i >= size_t(bpp) ? row[i - bpp] : 0;
      const int b = previous ? previous[i] : 0;
      const int c = (previous && i >= size_t(bpp)) ? previous[i - bpp] : 0;
      out[1 + i] = static_cast<uint8_t>(row[i] - paeth(a, b, c));
    }
    return;
  }
}

struct Part {
  QByteArray deflated; // raw deflate, ending byte-aligned (sync flush) or final
  uLong adler = 1;
  size_t length = 0;
  bool ok = false;
};

// Filters and deflates rows [first, last) as one piece of the image's single zlib stream.
Part deflateRows(const QImage &image, int first, int last, bool final, const FastImageEncoder::PngOptions &options) {
  Part part;
  const bool alpha = image.hasAlphaChannel();
  const int bpp = alpha ? 4 : 3;
  const size_t bytes = static_cast<size_t>(image.width()) * bpp;
  std::vector<uint8_t> previous(bytes);
  std::vector<uint8_t> current(bytes);
  std::vector<uint8_t> filtered(bytes + 1);
  if (first > 0) {
    unpackRow(reinterpret_cast<const QRgb *>(image.constScanLine(first - 1)), image.width(), alpha, previous.data());
  }

  z_stream stream{};
  if (deflateInit2(&stream, options.level, Z_DEFLATED, -15, 8, options.strategy) != Z_OK) {
    return part;
  }
  const size_t rowsBytes = static_cast<size_t>(last - first) * (bytes + 1);
  part.deflated.resize(static_cast<qsizetype>(deflateBound(&stream, static_cast<uLong>(rowsBytes))) + 64);
  stream.next_out = reinterpret_cast<Bytef *>(part.deflated.data());
  stream.avail_out = static_cast<uInt>(part.deflated.size());

  bool failed = false;
  for (int y = first; y < last && !failed; ++y) {
    unpackRow(reinterpret_cast<const QRgb *>(image.constScanLine(y)), image.width(), alpha, current.data());
    filterRow(options.filter, current.data(), y > 0 ? previous.data() : nullptr, bytes, bpp, filtered.data());
    part.adler = adler32(part.adler, filtered.data(), static_cast<uInt>(filtered.size()));
    stream.next_in = filtered.data();
    stream.avail_in = static_cast<uInt>(filtered.size());
    const bool lastRow = y + 1 == last;
    const int flush = lastRow ? (final ? Z_FINISH : Z_SYNC_FLUSH) : Z_NO_FLUSH;
    const int status = deflate(&stream, flush);
    failed = stream.avail_in != 0 || (status != Z_OK && status != Z_STREAM_END);
    std::swap(previous, current);
  }
  part.length = rowsBytes;
  part.deflated.resize(static_cast<qsizetype>(stream.total_out));
  deflateEnd(&stream);
  part.ok = !failed;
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

  // Pieces of one zlib stream, deflated side by side and joined at byte-aligned flushes.
  const int pieces = std::clamp(options_.threads, 1, std::max(1, image.height() / 64));
  std::vector<std::future<Part>> futures;
  std::vector<Part> parts(static_cast<size_t>(pieces));
  for (int i = 1; i < pieces; ++i) {
    const int first = image.height() * i / pieces;
    const int last = image.height() * (i + 1) / pieces;
    futures.push_back(std::async(std::launch::async, deflateRows, std::cref(image), first, last, i + 1 == pieces,
                                 std::cref(options_)));
  }
  parts[0] = deflateRows(image, 0, image.height() / pieces, pieces == 1, options_);
  for (int i = 1; i < pieces; ++i) {
    parts[static_cast<size_t>(i)] = futures[static_cast<size_t>(i - 1)].get();
  }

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
  zlib.append(char(options_.level <= 1 ? 0x01 : 0x5e));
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
