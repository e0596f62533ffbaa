// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/linux/vision/TextBands.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

// A run of rows that letters cover, or that none does.
struct Run {
  int top = 0;
  int bottom = 0; // one past the last row
  bool covered = false;
  int height() const { return bottom - top; }
};

} // namespace

std::vector<TextBands::Band> TextBands::split(const QImage &gray, int count) {
  const int width = gray.width();
  const int height = gray.height();
  std::vector<Band> whole{{0, height}};
  if (count < 2 || gray.isNull() || gray.format() != QImage::Format_Grayscale8) {
    return whole;
  }
  // How many letter strokes cover each row (as differences), and the strokes counted once
  // each at their middle row: the reading's work lies where they are.
  std::vector<int> coverChange(static_cast<size_t>(height) + 1, 0);
  std::vector<int64_t> strokes(static_cast<size_t>(height), 0);
  std::vector<int> runStart(static_cast<size_t>(width), -1);
  for (int y = 0; y <= height; ++y) {
    const uchar *row = y < height ? gray.constScanLine(y) : nullptr;
    for (int x = 0; x < width; ++x) {
      int &start = runStart[static_cast<size_t>(x)];
      const bool ink = row != nullptr && row[x] < inkLevel;
      if (ink && start < 0) {
        start = y;
      } else if (!ink && start >= 0) {
        if (y - start <= maxLetterHeight) {
          ++coverChange[static_cast<size_t>(start)];
          --coverChange[static_cast<size_t>(y)];
          ++strokes[static_cast<size_t>((start + y - 1) / 2)];
        }
        start = -1;
      }
    }
  }
  std::vector<Run> runs;
  std::vector<int64_t> workAbove(static_cast<size_t>(height) + 1, 0);
  int cover = 0;
  for (int y = 0; y < height; ++y) {
    cover += coverChange[static_cast<size_t>(y)];
    if (runs.empty() || runs.back().covered != (cover > 0)) {
      runs.push_back({y, y, cover > 0});
    }
    runs.back().bottom = y + 1;
    workAbove[static_cast<size_t>(y) + 1] = workAbove[static_cast<size_t>(y)] + strokes[static_cast<size_t>(y)];
  }
  const int64_t total = workAbove.back();
  // Cuts in the middle of the gaps between lines of letters. The first and the last run are
  // never gaps between lines. A short run (i-dots, accents, a rule) stays with the nearer of
  // its neighbours: the narrower gap beside it is never cut.
  auto isShort = [&runs](size_t i) { return runs[i].height() < minLineHeight; };
  auto narrowerGapOf = [&runs](size_t run, size_t gap) {
    const size_t other = gap < run ? run + 1 : run - 1;
    return run == 0 || run + 1 == runs.size() || runs[gap].height() <= runs[other].height();
  };
  struct Cut {
    int row = 0;
    int64_t workAbove = 0;
  };
  std::vector<Cut> cuts;
  for (size_t i = 1; i + 1 < runs.size(); ++i) {
    const Run &gap = runs[i];
    if (gap.covered || gap.height() < minGap || (isShort(i - 1) && narrowerGapOf(i - 1, i)) ||
        (isShort(i + 1) && narrowerGapOf(i + 1, i))) {
      continue;
    }
    const int middle = (gap.top + gap.bottom) / 2;
    cuts.push_back({middle, workAbove[static_cast<size_t>(middle)]});
  }
  if (cuts.empty()) {
    return whole;
  }
  // Each cut at the gap nearest its share of the work; a band with no letters is never made.
  std::vector<Band> bands;
  int top = 0;
  int64_t above = 0;
  for (int k = 1; k < count; ++k) {
    const int64_t target = total * k / count;
    const Cut &best = *std::min_element(cuts.begin(), cuts.end(), [target](const Cut &a, const Cut &b) {
      return std::abs(a.workAbove - target) < std::abs(b.workAbove - target);
    });
    if (best.workAbove > above && best.workAbove < total) {
      bands.push_back({top, best.row});
      top = best.row;
      above = best.workAbove;
    }
  }
  bands.push_back({top, height});
  return bands;
}
