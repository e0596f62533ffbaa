// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotate/SensitiveTextSearch.h"

#include "platform/MainQueue.h"
#include "platform/VisionService.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <memory>

namespace SensitiveTextSearch {

void run(const QImage &picture, VisionService &vision, MainQueue &mainQueue,
         std::function<void(std::vector<SensitiveTextDetector::Hit>)> done) {
  auto answered = std::make_shared<std::atomic<bool>>(false);
  auto deliver = std::make_shared<std::function<void(std::vector<SensitiveTextDetector::Hit>)>>(std::move(done));
  vision.recognize(picture, [&mainQueue, answered, deliver, picture](const VisionObservations &observations) {
    if (answered->exchange(true)) {
      return;
    }
    // On the service's thread: the detector's expressions never hold up the window.
    const QImage gray = picture.convertToFormat(QImage::Format_Grayscale8);
    std::vector<SensitiveTextDetector::Hit> hits = SensitiveTextDetector::find(
        observations.words, [&gray](const QRect &left, const QRect &right) { return inkBetween(gray, left, right); });
    mainQueue.postFromAnyThread([deliver, hits = std::move(hits)] { (*deliver)(hits); });
  });
}

bool inkBetween(const QImage &gray, const QRect &left, const QRect &right) {
  const int height = std::max(left.height(), right.height());
  const QRect gap = QRect(QPoint(left.right() + 1, std::min(left.top(), right.top())),
                          QPoint(right.left() - 1, std::max(left.bottom(), right.bottom()) + height / 3))
                        .intersected(gray.rect());
  if (gap.width() < 2 || gap.height() < 1 || gray.format() != QImage::Format_Grayscale8) {
    return false;
  }
  std::array<int, 256> histogram{};
  for (int y = gap.top(); y <= gap.bottom(); ++y) {
    const uchar *row = gray.constScanLine(y);
    for (int x = gap.left(); x <= gap.right(); ++x) {
      ++histogram[row[x]];
    }
  }
  const int background = static_cast<int>(std::max_element(histogram.begin(), histogram.end()) - histogram.begin());
  // A stroke runs across most of the gap in one row; a space is blank.
  for (int y = gap.top(); y <= gap.bottom(); ++y) {
    const uchar *row = gray.constScanLine(y);
    const auto ink = std::count_if(row + gap.left(), row + gap.right() + 1,
                                   [background](uchar level) { return std::abs(level - background) >= 64; });
    if (ink * 10 >= gap.width() * 6) {
      return true;
    }
  }
  return false;
}

} // namespace SensitiveTextSearch
