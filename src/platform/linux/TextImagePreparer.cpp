/*
 * Measures a screen image and then adjusts it for text recognition. The most common gray level is
 * taken as background, and rows that differ enough from it give the usual line height. Both are
 * measured before the image is inverted or enlarged, since those steps change the levels and
 * heights. Without a usable line height the result has a null image.
 */
#include "platform/linux/TextImagePreparer.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

int TextImagePreparer::backgroundLevel(const QImage &gray) {
  std::array<int, 256> histogram{};
  for (int y = 0; y < gray.height(); ++y) {
    const uchar *row = gray.constScanLine(y);
    for (int x = 0; x < gray.width(); ++x) {
      ++histogram[row[x]];
    }
  }
  // On a tie the first, darker level wins.
  return static_cast<int>(std::max_element(histogram.begin(), histogram.end()) - histogram.begin());
}

int TextImagePreparer::typicalLineHeight(const QImage &gray, int background) {
  std::vector<int> runs;
  int run = 0;
  for (int y = 0; y < gray.height(); ++y) {
    const uchar *row = gray.constScanLine(y);
    const bool ink = std::any_of(row, row + gray.width(),
                                 [background](uchar level) { return std::abs(level - background) >= inkContrast; });
    if (ink) {
      ++run;
    } else if (run > 0) {
      runs.push_back(run);
      run = 0;
    }
  }
  if (run > 0) {
    runs.push_back(run);
  }
  // Specks and rules are not lines of text.
  std::erase_if(runs, [](int height) { return height < 4; });
  if (runs.empty()) {
    return 0;
  }
  // With an even count this takes the upper middle: heights 10, 12, 14 and 30 give 14.
  std::nth_element(runs.begin(), runs.begin() + static_cast<std::ptrdiff_t>(runs.size() / 2), runs.end());
  return runs[runs.size() / 2];
}

TextImagePreparer::Prepared TextImagePreparer::prepare(const QImage &source) {
  Prepared prepared;
  QImage gray = source.convertToFormat(QImage::Format_Grayscale8);
  if (gray.isNull()) {
    return prepared;
  }
  const int background = backgroundLevel(gray);
  const int lineHeight = typicalLineHeight(gray, background);
  if (lineHeight == 0) {
    return prepared;
  }
  if (background < 128) {
    gray.invertPixels();
    prepared.inverted = true;
  }
  prepared.scale = std::clamp(static_cast<double>(targetLineHeight) / lineHeight, 1.0, maxScale);
  if (prepared.scale > 1.0) {
    const QSize size(qRound(gray.width() * prepared.scale), qRound(gray.height() * prepared.scale));
    gray = gray.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  prepared.image = gray;
  return prepared;
}
