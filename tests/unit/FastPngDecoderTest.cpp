// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/linux/FastPngDecoder.h"
#include "fixtures/PictureFixtures.h"
#include "platform/linux/FastImageEncoder.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageWriter>
#include <QtEndian>
#include <functional>
#include <gtest/gtest.h>
#include <zlib.h>

namespace {

QByteArray qtPng(const QImage &image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // EXPECT rather than ASSERT, because a fatal assertion can only stand in a function that returns
  // void.
  EXPECT_TRUE(image.save(&buffer, "PNG"));
  return bytes;
}

uint32_t crc32Of(const QByteArray &bytes) {
  return static_cast<uint32_t>(
      crc32(0L, reinterpret_cast<const Bytef *>(bytes.constData()), static_cast<uInt>(bytes.size())));
}

QByteArray bigEndian(uint32_t value) {
  QByteArray bytes(4, Qt::Uninitialized);
  qToBigEndian(value, bytes.data());
  return bytes;
}

// The length counts the body alone, while the CRC covers the type and the body. An empty body
// therefore makes a chunk of 12 bytes: 4 of length, 4 of type and 4 of CRC.
QByteArray chunk(const char *type, const QByteArray &body) {
  const QByteArray typed = QByteArray(type, 4) + body;
  return bigEndian(static_cast<uint32_t>(body.size())) + typed + bigEndian(crc32Of(typed));
}

// The body is 13 bytes (4 + 4 + 1 + 1 + 2 + 1), so the whole chunk takes 25. By default it
// announces 8-bit RGB without interlacing.
QByteArray header(uint32_t width, uint32_t height, char colour = 2, char interlace = 0) {
  return chunk("IHDR", bigEndian(width) + bigEndian(height) + QByteArray(1, 8) + QByteArray(1, colour) +
                           QByteArray(2, 0) + QByteArray(1, interlace));
}

// A zlib stream of `raw` (Qt's compressed form without its length in front).
QByteArray zlibOf(const QByteArray &raw) {
  return qCompress(raw, 6).mid(4);
}

// Each entry becomes an IDAT chunk of its own, in order, and an empty list makes a file without
// pixel data. The header comes as a finished chunk, so a test can pass one that doesn't match the
// data.
QByteArray pngOf(const QByteArray &ihdr, const std::vector<QByteArray> &idats) {
  QByteArray file("\x89PNG\r\n\x1a\n", 8);
  file += ihdr;
  for (const QByteArray &idat : idats) {
    file += chunk("IDAT", idat);
  }
  return file + chunk("IEND", {});
}

// Rows of a 4 × 3 RGB picture, each with its filter byte: none, sub, up.
QByteArray rawRows() {
  // Each row is 13 bytes, the filter byte and 4 × 3 samples, so the three make 39 and the filter
  // bytes sit at 0, 13 and 26. The largest sample is 11 * 20 + 2 = 222, which still fits a byte.
  // These are filtered values: in the sub and up rows they are differences, not the final colours.
  QByteArray raw;
  for (int y = 0; y < 3; ++y) {
    raw += static_cast<char>(y);
    for (int x = 0; x < 12; ++x) {
      raw += static_cast<char>(x * 20 + y);
    }
  }
  return raw;
}

// A failed ASSERT in here leaves only this helper, and the calling test goes on with its next
// picture.
void expectAsQtReadsIt(const QByteArray &file, const char *what) {
  const QImage qt = QImage::fromData(file, "PNG");
  // Qt has to accept the file first, which also proves that a file put together by hand is a valid
  // PNG.
  ASSERT_FALSE(qt.isNull()) << what;
  FastPngDecoder decoder;
  const std::optional<QImage> fast = decoder.png(file);
  ASSERT_TRUE(fast) << what;
  EXPECT_EQ(fast->format(), qt.format()) << what;
  EXPECT_EQ(fast->size(), qt.size()) << what;
  EXPECT_EQ(fast->dotsPerMeterX(), qt.dotsPerMeterX()) << what;
  EXPECT_EQ(fast->dotsPerMeterY(), qt.dotsPerMeterY()) << what;
  for (int y = 0; y < qt.height(); ++y) {
    // Whole scan lines are compared byte for byte. Unlike QImage's ==, this also counts the unused
    // fourth byte of an RGB32 pixel.
    ASSERT_EQ(std::memcmp(fast->constScanLine(y), qt.constScanLine(y), static_cast<size_t>(qt.bytesPerLine())), 0)
        << what << ": row " << y;
  }
}

// Qt's writer uses every row filter; Vistel's own pieces its stream; the ring of rows
// wraps many times on wide pictures; one-byte chunks split the stream anywhere.
TEST(FastPngDecoderTest, ReadsWhatQtReadsExactly) {
  for (const QSize size : {QSize(1, 1), QSize(3, 130), QSize(257, 129), QSize(40, 700), QSize(3000, 300)}) {
    for (const bool alpha : {false, true}) {
      const QImage image = screenLike(size, alpha);
      expectAsQtReadsIt(qtPng(image), "Qt's writer");
      for (const auto filter : {FastImageEncoder::Filter::cheapest, FastImageEncoder::Filter::paeth}) {
        const std::optional<QByteArray> own = FastImageEncoder({filter, 2, 0.3, 6}).png(image);
        ASSERT_TRUE(own);
        expectAsQtReadsIt(*own, "Vistel's encoder");
      }
    }
  }
  QImage resolution = screenLike(QSize(20, 10), false);
  // The two values differ, so a decoder that swapped the axes would be noticed.
  resolution.setDotsPerMeterX(5000);
  resolution.setDotsPerMeterY(2500);
  expectAsQtReadsIt(qtPng(resolution), "a resolution");

  const QByteArray stream = zlibOf(rawRows());
  std::vector<QByteArray> bytes;
  for (const char byte : stream) {
    bytes.emplace_back(1, byte);
  }
  expectAsQtReadsIt(pngOf(header(4, 3), bytes), "one-byte chunks");
}

// The name becomes the end of the test's name, so it must be unique and hold only letters, digits
// and underscores. The file is a function, so each picture is built inside its own test.
struct DeclineCase {
  const char *name;
  std::function<QByteArray()> file;
};

class FastPngDecoderDeclines : public testing::TestWithParam<DeclineCase> {};

// Other kinds of PNG go to Qt's reader, and so does every fault, without a crash.
TEST_P(FastPngDecoderDeclines, LeavesItToQt) {
  FastPngDecoder decoder;
  EXPECT_FALSE(decoder.png(GetParam().file()));
}

QByteArray withColourSpace() {
  QImage image = screenLike(QSize(8, 8), false);
  // Qt's writer stores the colour space in the file, which sets this picture apart from the plain
  // ones the decoder has to accept.
  image.setColorSpace(QColorSpace::SRgb);
  return qtPng(image);
}

QByteArray withText() {
  QImage image = screenLike(QSize(8, 8), false);
  image.setText(QStringLiteral("Title"), QStringLiteral("a capture"));
  return qtPng(image);
}

QByteArray cutShort() {
  const QByteArray whole = qtPng(screenLike(QSize(64, 64), false));
  // IEND is in the last 12 bytes, so half a file has lost it along with part of what comes before.
  return whole.left(whole.size() / 2);
}

// The stream's own checksum wrong, the chunk's CRC right: only the inflating finds it.
QByteArray wrongChecksum() {
  QByteArray stream = zlibOf(rawRows());
  // A zlib stream ends with the Adler-32 of its uncompressed data, so flipping one bit of the last
  // byte leaves the compressed data as it was. The chunk's CRC is worked out afterwards and so
  // matches the changed stream.
  stream[stream.size() - 1] = static_cast<char>(stream.back() ^ 1);
  return pngOf(header(4, 3), {stream});
}

// The cases built on rawRows() count in rows of 13 bytes: left(26) gives two rows where the header
// says three, and adding left(13) gives four.
INSTANTIATE_TEST_SUITE_P(
    Cases, FastPngDecoderDeclines,
    testing::Values(
        DeclineCase{"grey",
                    [] { return qtPng(screenLike(QSize(8, 8), false).convertToFormat(QImage::Format_Grayscale8)); }},
        DeclineCase{"palette",
                    [] { return qtPng(screenLike(QSize(8, 8), false).convertToFormat(QImage::Format_Indexed8)); }},
        DeclineCase{"sixteen_bits",
                    [] { return qtPng(screenLike(QSize(8, 8), false).convertToFormat(QImage::Format_RGBX64)); }},
        DeclineCase{"colour_space", withColourSpace}, DeclineCase{"text", withText},
        DeclineCase{"interlaced", [] { return pngOf(header(4, 3, 2, 1), {zlibOf(rawRows())}); }},
        DeclineCase{"not_a_png", [] { return QByteArray("GIF89a and some more bytes than a header"); }},
        DeclineCase{"empty", [] { return QByteArray(); }}, DeclineCase{"cut_short", cutShort},
        DeclineCase{"chunk_crc_wrong",
                    [] {
                      QByteArray file = pngOf(header(4, 3), {zlibOf(rawRows())});
                      // The signature takes 8 bytes and IHDR 25, so IDAT starts at 33 and its data
                      // at 41, after the length and the type. Byte 45 is thus inside the
                      // compressed data, and the CRC made before the change no longer matches.
                      file[45] = static_cast<char>(file[45] ^ 0x10);
                      return file;
                    }},
        DeclineCase{"stream_checksum_wrong", wrongChecksum},
        DeclineCase{"unknown_filter",
                    [] {
                      QByteArray raw = rawRows();
                      // Byte 13 is the filter byte of the second row. PNG defines the filters 0 to
                      // 4, so 5 is the first unknown one.
                      raw[13] = 5;
                      return pngOf(header(4, 3), {zlibOf(raw)});
                    }},
        DeclineCase{"a_row_short", [] { return pngOf(header(4, 3), {zlibOf(rawRows().left(26))}); }},
        DeclineCase{"a_row_too_many", [] { return pngOf(header(4, 3), {zlibOf(rawRows() + rawRows().left(13))}); }},
        DeclineCase{"no_width", [] { return pngOf(header(0, 3), {zlibOf(rawRows())}); }},
        DeclineCase{"huge_and_no_data", [] { return pngOf(header(60000, 60000), {zlibOf(rawRows())}); }},
        DeclineCase{"no_data", [] { return pngOf(header(4, 3), {}); }},
        DeclineCase{"chunks_between_data",
                    [] {
                      const QByteArray stream = zlibOf(rawRows());
                      // Built by hand because pngOf puts the IDAT chunks next to each other, as
                      // PNG demands. Here every CRC is right and the two parts join to a whole
                      // stream, so only the chunk between them is wrong.
                      QByteArray file("\x89PNG\r\n\x1a\n", 8);
                      file += header(4, 3) + chunk("IDAT", stream.left(10)) + chunk("tIME", QByteArray(7, 1)) +
                              chunk("IDAT", stream.mid(10)) + chunk("IEND", {});
                      return file;
                    }},
        DeclineCase{"no_end",
                    [] {
                      const QByteArray file = pngOf(header(4, 3), {zlibOf(rawRows())});
                      // The last 12 bytes are the empty IEND chunk, so the pixel data is still
                      // complete.
                      return file.left(file.size() - 12);
                    }}),
    [](const auto &param) { return std::string(param.param.name); });

} // namespace
