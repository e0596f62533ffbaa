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

// Runs recognition on a picture, has the detector pick out hits among the words, tightens each
// hit's box and posts the list to the main queue. All pixel work happens in the recognition
// callback, on one greyscale copy that `inkBetween` and `inkBounds` both read. Both judge ink by
// its distance from the most common grey level nearby, so dark text on light and light text on
// dark work alike. `mainQueue` is held by reference and must outlive the recognition.
void run(const QImage &picture, VisionService &vision, MainQueue &mainQueue,
         std::function<void(std::vector<SensitiveTextDetector::Hit>)> done) {
  auto answered = std::make_shared<std::atomic<bool>>(false);
  auto deliver = std::make_shared<std::function<void(std::vector<SensitiveTextDetector::Hit>)>>(std::move(done));
  vision.recognize(picture, [&mainQueue, answered, deliver, picture](const VisionObservations &observations) {
    // `exchange` returns the previous value, so only the first answer gets past this point, even
    // if two arrive on different threads.
    if (answered->exchange(true)) {
      return;
    }
    // On the service's thread: the detector's expressions never hold up the window.
    const QImage gray = picture.convertToFormat(QImage::Format_Grayscale8);
    std::vector<SensitiveTextDetector::Hit> hits = SensitiveTextDetector::find(
        observations.words, [&gray](const QRect &left, const QRect &right) { return inkBetween(gray, left, right); });
    // Boxes grow only after `find` has finished, because joining words depends on the gaps between
    // the boxes as the reader gave them.
    for (SensitiveTextDetector::Hit &hit : hits) {
      hit.box = inkBounds(gray, hit.box);
    }
    mainQueue.postFromAnyThread([deliver, hits = std::move(hits)] { (*deliver)(hits); });
  });
}

namespace {

// The background: the most common level in `area`, leaving out what lies in `inside`.
int mostCommonLevel(const QImage &gray, const QRect &area, const QRect &inside = {}) {
  // On a tie the darkest level wins, since `max_element` returns the first maximum. If `inside`
  // covers all of `area`, nothing is counted and the result is 0.
  std::array<int, 256> histogram{};
  for (int y = area.top(); y <= area.bottom(); ++y) {
    const uchar *row = gray.constScanLine(y);
    for (int x = area.left(); x <= area.right(); ++x) {
      if (!inside.contains(x, y)) {
        ++histogram[row[x]];
      }
    }
  }
  return static_cast<int>(std::max_element(histogram.begin(), histogram.end()) - histogram.begin());
}

// The distance counts both ways: on a background of 255, level 200 is ink (55 away) and 210 is not
// (45 away).
bool isInk(uchar level, int background) {
  return std::abs(level - background) >= 48;
}

} // namespace

bool inkBetween(const QImage &gray, const QRect &left, const QRect &right) {
  const int height = std::max(left.height(), right.height());
  // `QRect::right()` is the last column inside the box, hence the + 1 and - 1 to stay between the
  // words. The strip reaches a third of the taller word's height below both: 24 pixels high gives
  // 8 more rows.
  const QRect gap = QRect(QPoint(left.right() + 1, std::min(left.top(), right.top())),
                          QPoint(right.left() - 1, std::max(left.bottom(), right.bottom()) + height / 3))
                        .intersected(gray.rect());
  if (gap.width() < 2 || gap.height() < 1 || gray.format() != QImage::Format_Grayscale8) {
    return false;
  }
  const int background = mostCommonLevel(gray, gap);
  // A stroke runs across half the gap or more in one row; a space is blank.
  for (int y = gap.top(); y <= gap.bottom(); ++y) {
    const uchar *row = gray.constScanLine(y);
    const auto ink = std::count_if(row + gap.left(), row + gap.right() + 1,
                                   [background](uchar level) { return isInk(level, background); });
    // Doubling the count avoids rounding: a gap 9 pixels wide needs 5 ink pixels, as 4 * 2 is
    // still less than 9.
    if (ink * 2 >= gap.width()) {
      return true;
    }
  }
  return false;
}

QRect inkBounds(const QImage &gray, const QRect &box) {
  QRect grown = box.intersected(gray.rect());
  if (grown.isEmpty() || gray.format() != QImage::Format_Grayscale8) {
    return box;
  }
  // The reach caps the growth so that a box cannot creep along into neighbouring text: a box 20
  // high may gain 5 pixels on each side, one 6 high gains 2.
  const int reach = std::max(2, box.height() / 4);
  const QRect limit = box.adjusted(-reach, -reach, reach, reach).intersected(gray.rect());
  // Only the margin around the box is counted, so bold letters filling the box cannot pass for the
  // background. With no margin left, `grown` equals `limit` and no side can move anyway.
  const int background = mostCommonLevel(gray, limit, grown);
  const auto rowHasInk = [&](int y, int from, int to) {
    const uchar *row = gray.constScanLine(y);
    return std::any_of(row + from, row + to + 1, [background](uchar level) { return isInk(level, background); });
  };
  const auto columnHasInk = [&](int x, int from, int to) {
    for (int y = from; y <= to; ++y) {
      if (isInk(gray.constScanLine(y)[x], background)) {
        return true;
      }
    }
    return false;
  };
  // Each pass moves a side by one pixel at most. Passes repeat until none moves, because widening
  // the box lengthens the rows tested above and below, which may then meet new ink. `limit`
  // guarantees an end.
  for (bool grew = true; grew;) {
    grew = false;
    if (grown.left() > limit.left() && columnHasInk(grown.left() - 1, grown.top(), grown.bottom())) {
      grown.setLeft(grown.left() - 1);
      grew = true;
    }
    if (grown.right() < limit.right() && columnHasInk(grown.right() + 1, grown.top(), grown.bottom())) {
      grown.setRight(grown.right() + 1);
      grew = true;
    }
    if (grown.top() > limit.top() && rowHasInk(grown.top() - 1, grown.left(), grown.right())) {
      grown.setTop(grown.top() - 1);
      grew = true;
    }
    if (grown.bottom() < limit.bottom() && rowHasInk(grown.bottom() + 1, grown.left(), grown.right())) {
      grown.setBottom(grown.bottom() + 1);
      grew = true;
    }
  }
  return grown;
}

} // namespace SensitiveTextSearch
