// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <vector>

// Where a prepared image (dark ink on white) can be cut across into bands that are read
// apart, each on a thread of its own, without losing a word: between two lines of text, at a
// row that no letter crosses. Screens rarely have a row free of all ink (window borders,
// separators and pictures run down the whole height), so only ink that looks like letters
// counts: ink whose vertical run in its column is short. Tall shapes may be cut; letters never.
class TextBands {
public:
  struct Band {
    int top = 0;
    int bottom = 0; // one past the last row
    bool operator==(const Band &) const = default;
  };

  // At most `count` bands covering every row of `gray` (Format_Grayscale8), top to bottom,
  // cut in the middle of gaps between lines so the bands hold about the same number of
  // letters. One band, the whole image, when no such gap is found.
  static std::vector<Band> split(const QImage &gray, int count);

  // Darker than this is ink (Tesseract's own threshold lies near the middle).
  static constexpr int inkLevel = 192;
  // A vertical run of ink at most this tall is part of a letter; taller, of a shape.
  static constexpr int maxLetterHeight = 72;
  // Rows free of letters, at least this many, between two bands.
  static constexpr int minGap = 2;
  // Ink running fewer rows than this is not a line of letters but the i-dots, accents or
  // rule next to one, and stays with it.
  static constexpr int minLineHeight = 6;
};
