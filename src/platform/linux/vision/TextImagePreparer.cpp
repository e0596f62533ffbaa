// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/linux/vision/TextImagePreparer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

// Prepares a screen image for text recognition in one pass through its helpers, which share no
// state. The most common gray level becomes the main background, and flood fill finds the panels
// that have a background of their own. Each pixel is then redrawn as its contrast with the area it
// lies in. Only after that is the line height measured, because by then all backgrounds are white,
// and it decides how far the image is enlarged.
int TextImagePreparer::backgroundLevel(const QImage &gray) {
  std::array<int, 256> histogram{};
  for (int y = 0; y < gray.height(); ++y) {
    const uchar *row = gray.constScanLine(y);
    for (int x = 0; x < gray.width(); ++x) {
      ++histogram[row[x]];
    }
  }
  // The first maximum wins, so a tie goes to the darker level.
  return static_cast<int>(std::max_element(histogram.begin(), histogram.end()) - histogram.begin());
}

int TextImagePreparer::typicalLineHeight(const QImage &gray, int background) {
  std::vector<int> runs;
  int run = 0;
  for (int y = 0; y < gray.height(); ++y) {
    const uchar *row = gray.constScanLine(y);
    // One pixel with enough contrast makes the whole row ink, so text lines side by side merge
    // into one run where their rows overlap.
    const bool ink = std::any_of(row, row + gray.width(),
                                 [background](uchar level) { return std::abs(level - background) >= inkContrast; });
    if (ink) {
      ++run;
    } else if (run > 0) {
      runs.push_back(run);
      run = 0;
    }
  }
  // Ink that reaches the bottom edge has no blank row after it to close its run.
  if (run > 0) {
    runs.push_back(run);
  }
  // Specks and rules are not lines of text.
  std::erase_if(runs, [](int height) { return height < 4; });
  if (runs.empty()) {
    return 0;
  }
  // Only the middle element needs to be in its sorted place. With an even count this is the upper
  // of the two middle values: 10, 12, 14 and 40 give 14, so one tall picture hardly matters.
  std::nth_element(runs.begin(), runs.begin() + static_cast<std::ptrdiff_t>(runs.size() / 2), runs.end());
  return runs[runs.size() / 2];
}

// Each pixel is flooded exactly once, from the first unvisited seed in row order. An explicit
// stack replaces recursion, which a screen-sized area would drive too deep.
std::vector<TextImagePreparer::Panel> TextImagePreparer::panels(const QImage &gray, int background) {
  const int width = gray.width();
  const int height = gray.height();
  std::vector<Panel> found;
  std::vector<uint8_t> visited(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  std::vector<int> stack;
  auto level = [&gray](int x, int y) { return static_cast<int>(gray.constScanLine(y)[x]); };
  for (int y0 = 0; y0 < height; ++y0) {
    for (int x0 = 0; x0 < width; ++x0) {
      const size_t start = static_cast<size_t>(y0) * static_cast<size_t>(width) + static_cast<size_t>(x0);
      if (visited[start] != 0) {
        continue;
      }
      // Flood the 4-connected pixels of (nearly) the seed's level.
      const int seed = level(x0, y0);
      visited[start] = 1;
      stack.assign(1, static_cast<int>(start));
      Panel panel{QRect(x0, y0, 1, 1), seed, 0};
      int left = x0, right = x0, top = y0, bottom = y0;
      while (!stack.empty()) {
        const int at = stack.back();
        stack.pop_back();
        const int x = at % width;
        const int y = at / width;
        ++panel.area;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        const std::array<std::pair<int, int>, 4> neighbours{{{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}};
        for (const auto &[nx, ny] : neighbours) {
          if (nx < 0 || ny < 0 || nx >= width || ny >= height) {
            continue;
          }
          const size_t next = static_cast<size_t>(ny) * static_cast<size_t>(width) + static_cast<size_t>(nx);
          // Levels are compared with the seed, not with the neighbouring pixel, so a gradient
          // cannot drift: a seed of 100 takes 98 to 102. Marking the pixel before pushing it keeps
          // it from entering the stack twice.
          if (visited[next] == 0 && std::abs(level(nx, ny) - seed) <= 2) {
            visited[next] = 1;
            stack.push_back(static_cast<int>(next));
          }
        }
      }
      panel.box = QRect(QPoint(left, top), QPoint(right, bottom));
      // Large enough to hold a line of text, and holding something: a flat box with no
      // holes is a bar or a big glyph, not a background.
      const auto boxArea = static_cast<double>(panel.box.width()) * panel.box.height();
      // A 100 x 20 button whose text leaves 1700 flooded pixels is filled to 0.85 and passes;
      // without text it would be 1.0 and fail. The lower bound drops thin frames and other sparse
      // shapes.
      const double filled = static_cast<double>(panel.area) / boxArea;
      if (panel.area >= minPanelArea && panel.box.height() >= minPanelSide && panel.box.width() >= minPanelSide &&
          filled >= 0.5 && filled <= 0.985 && std::abs(seed - background) >= inkContrast) {
        found.push_back(panel);
      }
    }
  }
  return found;
}

QImage TextImagePreparer::darkInkOnWhite(const QImage &gray, int background, const std::vector<Panel> &panels) {
  const int width = gray.width();
  const int height = gray.height();
  // Which area each pixel lies in: 0 the main background, i + 1 the panel i. Smaller boxes
  // are painted last, so a button inside a sidebar belongs to the button.
  std::vector<size_t> order(panels.size());
  for (size_t i = 0; i < order.size(); ++i) {
    order[i] = i;
  }
  std::sort(order.begin(), order.end(), [&panels](size_t a, size_t b) { return panels[a].area > panels[b].area; });
  std::vector<uint16_t> area(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  std::vector<int> levels{background};
  for (const size_t i : order) {
    // Area indexes must fit in uint16_t, so painting stops at 65534 panels. The smallest ones are
    // left out, and their pixels keep the area beneath.
    if (levels.size() > 0xfffe) {
      break;
    }
    const QRect &box = panels[i].box;
    const auto index = static_cast<uint16_t>(levels.size());
    levels.push_back(panels[i].level);
    for (int y = box.top(); y <= box.bottom(); ++y) {
      std::fill_n(area.begin() + static_cast<std::ptrdiff_t>(y) * width + box.left(), box.width(), index);
    }
  }
  // The strongest contrast of each area must be known before any pixel is written, hence two
  // passes over the image.
  std::vector<int> strongest(levels.size(), 0);
  for (int y = 0; y < height; ++y) {
    const uchar *row = gray.constScanLine(y);
    for (int x = 0; x < width; ++x) {
      const uint16_t index = area[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
      strongest[index] = std::max(strongest[index], std::abs(row[x] - levels[index]));
    }
  }
  QImage result(gray.size(), QImage::Format_Grayscale8);
  for (int y = 0; y < height; ++y) {
    const uchar *row = gray.constScanLine(y);
    uchar *out = result.scanLine(y);
    for (int x = 0; x < width; ++x) {
      const uint16_t index = area[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
      const int distance = std::abs(row[x] - levels[index]);
      // With a strongest contrast of 100, a distance of 50 becomes 255 - 127 = 128. The floor of
      // inkContrast keeps faint noise in a flat area from being stretched to black, and avoids
      // dividing by zero.
      out[x] = static_cast<uchar>(255 - std::min(255, distance * 255 / std::max(inkContrast, strongest[index])));
    }
  }
  return result;
}

TextImagePreparer::Prepared TextImagePreparer::prepare(const QImage &source) {
  Prepared prepared;
  const QImage gray = source.convertToFormat(QImage::Format_Grayscale8);
  if (gray.isNull()) {
    return prepared;
  }
  const int background = backgroundLevel(gray);
  prepared.inverted = background < 128;
  QImage normalized = darkInkOnWhite(gray, background, panels(gray, background));
  const int lineHeight = typicalLineHeight(normalized, 255);
  // No line of text was found: the image stays null, which callers must check, while `inverted` is
  // already set.
  if (lineHeight == 0) {
    return prepared;
  }
  const double pixels = static_cast<double>(gray.width()) * gray.height();
  prepared.scale = std::clamp(static_cast<double>(targetLineHeight) / lineHeight, 1.0,
                              std::max(1.0, std::min(maxScale, std::sqrt(maxPreparedPixels / pixels))));
  if (prepared.scale > 1.0) {
    const QSize size(qRound(gray.width() * prepared.scale), qRound(gray.height() * prepared.scale));
    normalized = normalized.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  prepared.image = normalized;
  return prepared;
}
