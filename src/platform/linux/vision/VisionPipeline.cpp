// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/linux/vision/VisionPipeline.h"

#include "platform/linux/vision/TextImagePreparer.h"
#include "platform/linux/vision/ZxingCodeReader.h"

#include <cmath>
#include <cstring>

namespace {

// Fills the code's bounding box, and a margin for its quiet zone, with the background.
void blankOut(QImage &gray, const QPolygon &position, int background) {
  const int margin = 4;
  // Clipped to the image because the loop below writes raw rows, and the margin can reach past the
  // edge.
  const QRect area = position.boundingRect().adjusted(-margin, -margin, margin, margin).intersected(gray.rect());
  for (int y = area.top(); y <= area.bottom(); ++y) {
    std::memset(gray.scanLine(y) + area.left(), background, static_cast<size_t>(area.width()));
  }
}

} // namespace

VisionPipeline::VisionPipeline(const QString &language, const QString &dataPath, int threads)
    : text_(language, dataPath, threads) {}

VisionObservations VisionPipeline::run(const QImage &image, const PausePoint &pause) {
  VisionObservations observations;
  pause();
  // An image that is already grayscale may share its pixels here; scanLine() in blankOut detaches
  // first, so the caller's image is not painted over.
  QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
  if (gray.isNull()) {
    return observations;
  }
  const std::vector<ZxingCodeReader::Code> codes = ZxingCodeReader::read(gray);
  if (!codes.empty()) {
    // Measured once, before any code is painted over, so the fill does not influence it.
    const int background = TextImagePreparer::backgroundLevel(gray);
    for (const auto &code : codes) {
      observations.codes.push_back(code.payload);
      blankOut(gray, code.position, background);
    }
  }
  // Codes found so far are still returned when the language data could not be loaded.
  if (!text_.isReady()) {
    return observations;
  }
  pause();
  const TextImagePreparer::Prepared prepared = TextImagePreparer::prepare(gray);
  if (!prepared.image.isNull()) {
    // The resolution grows with the scale, so enlarged text keeps its nominal physical size for
    // Tesseract.
    observations.textLines =
        text_.readLines(prepared.image, static_cast<int>(std::lround(screenPixelsPerInch * prepared.scale)),
                        &observations.words, pause);
    // The words' boxes back in the source image's pixels, rounded outwards.
    for (RecognizedWord &word : observations.words) {
      const QRectF box(word.box);
      // At scale 2, a box from x = 11 with width 5 spans 5.5 to 8 and becomes 5 to 8; the
      // intersection keeps the rounding inside the image.
      word.box =
          QRectF(box.topLeft() / prepared.scale, box.size() / prepared.scale).toAlignedRect().intersected(image.rect());
    }
  }
  return observations;
}
