// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Picture files the editor opens: arbitrary bytes never crash or hang the fast PNG
// decoder, and whatever it does decode, Qt's own reader decodes to the very same picture.
// The first byte picks the way in. Even: the rest is a file, its chunks' CRCs made right
// first, so that changed bytes reach the stream rather than stopping at the first CRC.
// Odd: the rest is a picture's size, kind and filtered rows, deflated into a file here,
// so that any filters and sizes reach the rows.
#include "platform/linux/FastPngDecoder.h"

#include <QByteArray>
#include <QImage>
#include <QtEndian>
#include <cstdint>
#include <cstdlib>
#include <zlib.h>

namespace {

void check(bool condition) {
  if (!condition) {
    std::abort();
  }
}

void repairCrcs(QByteArray &file) {
  auto *bytes = reinterpret_cast<uint8_t *>(file.data());
  const auto size = static_cast<size_t>(file.size());
  for (size_t at = 8; size >= 12 && at <= size - 12;) {
    const uint32_t length = qFromBigEndian<quint32>(bytes + at);
    if (length > size - at - 12) {
      return;
    }
    qToBigEndian(static_cast<quint32>(crc32(0, bytes + at + 4, length + 4)), bytes + at + 8 + length);
    at += 12 + static_cast<size_t>(length);
  }
}

QByteArray chunk(const char *type, const QByteArray &body) {
  QByteArray out(4, Qt::Uninitialized);
  qToBigEndian(static_cast<quint32>(body.size()), out.data());
  out += QByteArray(type, 4) + body;
  QByteArray crc(4, Qt::Uninitialized);
  qToBigEndian(static_cast<quint32>(
                   crc32(0, reinterpret_cast<const Bytef *>(out.constData() + 4), static_cast<uInt>(body.size() + 4))),
               crc.data());
  return out + crc;
}

// Width and height (a byte each, 1 to 256), then a byte: RGB or RGBA in its lowest bit, and in
// the next three the times the height is doubled (up to 128 × 256 rows), then the rows as they
// come, repeated to fill a doubled height: pictures taller than the decoder's ring of rows.
QByteArray fileOfRows(const uint8_t *data, size_t size) {
  if (size < 3) {
    return {};
  }
  const int width = data[0] + 1;
  const int doublings = (data[2] >> 1) & 7;
  const int height = (data[1] + 1) << doublings;
  const bool alpha = (data[2] & 1) != 0;
  QByteArray header(13, 0);
  qToBigEndian(static_cast<quint32>(width), header.data());
  qToBigEndian(static_cast<quint32>(height), header.data() + 4);
  header[8] = 8;
  header[9] = alpha ? 6 : 2;
  QByteArray rows(reinterpret_cast<const char *>(data + 3), static_cast<qsizetype>(size - 3));
  if (doublings > 0 && !rows.isEmpty()) {
    const qsizetype filled = static_cast<qsizetype>(width * (alpha ? 4 : 3) + 1) * height;
    rows = rows.repeated(filled / rows.size() + 1).left(filled);
  }
  return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", qCompress(rows, 6).mid(4)) +
         chunk("IEND", {});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size == 0) {
    return 0;
  }
  QByteArray file;
  if ((data[0] & 1) == 0) {
    file = QByteArray(reinterpret_cast<const char *>(data + 1), static_cast<qsizetype>(size - 1));
    repairCrcs(file);
  } else {
    file = fileOfRows(data + 1, size - 1);
  }
  FastPngDecoder decoder;
  const std::optional<QImage> fast = decoder.png(file);
  if (fast) {
    const QImage qt = QImage::fromData(file, "PNG");
    check(!qt.isNull());
    check(fast->format() == qt.format() && fast->size() == qt.size());
    check(fast->dotsPerMeterX() == qt.dotsPerMeterX() && fast->dotsPerMeterY() == qt.dotsPerMeterY());
    check(*fast == qt);
  }
  return 0;
}
