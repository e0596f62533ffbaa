// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/linux/vision/ZxingCodeReader.h"

#include <ZXing/ReadBarcode.h>
#include <ZXing/ZXVersion.h>

// Finds the barcodes in a grayscale image and returns each one's text and corners; a null image or
// one in another format gives an empty list.
std::vector<ZxingCodeReader::Code> ZxingCodeReader::read(const QImage &gray) {
  std::vector<Code> codes;
  if (gray.isNull() || gray.format() != QImage::Format_Grayscale8) {
    return codes;
  }
  // The view borrows the pixels, so `gray` must outlive it. Rows may be padded (10 pixels usually
  // take 12 bytes), hence the explicit stride.
  const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(), ZXing::ImageFormat::Lum,
                              static_cast<int>(gray.bytesPerLine()));
  // Every format, trying harder, rotated and downscaled (ZXing 2.2 renamed the options).
#if ZXING_VERSION_MAJOR > 2 || (ZXING_VERSION_MAJOR == 2 && ZXING_VERSION_MINOR >= 2)
  const ZXing::ReaderOptions options;
#else
  const ZXing::DecodeHints options;
#endif
  for (const ZXing::Result &result : ZXing::ReadBarcodes(view, options)) {
    Code code;
    // Binary content keeps its position but leaves the payload unset.
    if (result.contentType() != ZXing::ContentType::Binary) {
      code.payload = QString::fromStdString(result.text());
    }
    for (const auto &corner : result.position()) {
      code.position.append(QPoint(corner.x, corner.y));
    }
    codes.push_back(std::move(code));
  }
  return codes;
}
