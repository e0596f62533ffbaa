// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where a prepared image is cut into bands for reading on several threads: between lines of
// letters only, never through one, whatever tall shapes run down beside them.
#include "platform/linux/vision/TextBands.h"

#include <QPainter>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <utility>

using Band = TextBands::Band;

// NOLINTNEXTLINE(readability-identifier-naming): gtest's printer hook
void PrintTo(const Band &band, std::ostream *out) {
  *out << band.top << "-" << band.bottom;
}

namespace {

// A white picture with dark rectangles: short ones stand for letters, tall ones for shapes.
struct Picture {
  std::string name;
  QSize size;
  std::vector<QRect> ink;
  int count;
  std::vector<Band> expected;
};

// NOLINTNEXTLINE(readability-identifier-naming): gtest's printer hook
void PrintTo(const Picture &picture, std::ostream *out) {
  *out << picture.name;
}

QImage draw(const Picture &picture) {
  QImage image(picture.size, QImage::Format_Grayscale8);
  image.fill(255);
  QPainter painter(&image);
  for (const QRect &rect : picture.ink) {
    painter.fillRect(rect, QColor(20, 20, 20));
  }
  return image;
}

// A line of "letters" 12 rows tall at `top`, across most of a 400 px wide picture.
QRect line(int top, int width = 360) {
  return {20, top, width, 12};
}

std::string pictureName(const ::testing::TestParamInfo<Picture> &picture) {
  return picture.param.name;
}

class TextBandsSplit : public ::testing::TestWithParam<Picture> {};

TEST_P(TextBandsSplit, CutsOnlyBetweenLinesOfLetters) {
  const Picture &picture = GetParam();
  EXPECT_EQ(TextBands::split(draw(picture), picture.count), picture.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, TextBandsSplit,
    ::testing::Values(
        // Two lines with 20 blank rows between them (32 to 51): cut in the middle.
        Picture{"TwoLinesWithAGap", {400, 80}, {line(20), line(52)}, 2, {{0, 42}, {42, 80}}},
        // Four lines: the cut halves the letters, between the second and the third line.
        Picture{"FourLinesCutInHalf", {400, 160}, {line(10), line(40), line(70), line(100)}, 2, {{0, 61}, {61, 160}}},
        // A short first line and a long second one: the only gap is between them.
        Picture{"UnevenLinesStillCut", {400, 80}, {line(20, 40), line(52)}, 2, {{0, 42}, {42, 80}}},
        // A window border and a picture run down the whole height beside the lines: they are
        // shapes, not letters, and are cut through.
        Picture{"TallShapesAreCutThrough",
                {400, 160},
                {line(10, 200), line(40, 200), line(70, 200), line(100, 200), QRect(250, 0, 4, 160),
                 QRect(300, 5, 80, 150)},
                2,
                {{0, 61}, {61, 160}}},
        // Three bands where three are asked for and the lines allow.
        Picture{"ThreeBands",
                {400, 200},
                {line(10), line(40), line(70), line(100), line(130), line(160)},
                3,
                {{0, 61}, {61, 121}, {121, 200}}},
        // Lines one row apart: no gap wide enough, so no cut.
        Picture{"NoBlankRow", {400, 80}, {line(10), line(23), line(36), line(49)}, 2, {{0, 80}}},
        // I-dots 3 rows above a line of short letters stay with it, though cutting between
        // them would share the work better.
        Picture{"DotsStayWithTheirLetters",
                {400, 80},
                {line(10, 200), QRect(20, 40, 3, 3), QRect(60, 40, 3, 3), QRect(100, 40, 3, 3), QRect(20, 46, 360, 8)},
                2,
                {{0, 31}, {31, 80}}},
        // A rule between two lines goes with the nearer one: the cut is on its other side.
        Picture{
            "RuleGoesWithTheNearerLine", {400, 80}, {line(20), QRect(0, 41, 400, 1), line(52)}, 2, {{0, 47}, {47, 80}}},
        // Blank rows above and below one line only: a cut there would leave nothing to read.
        Picture{"OneLineAlone", {400, 80}, {line(30)}, 2, {{0, 80}}},
        // Nothing to read at all.
        Picture{"NoInk", {400, 80}, {}, 2, {{0, 80}}},
        // A tiny picture and a picture of one row.
        Picture{"Tiny", {3, 3}, {QRect(1, 1, 1, 1)}, 2, {{0, 3}}},
        Picture{"OneRow", {400, 1}, {QRect(0, 0, 100, 1)}, 2, {{0, 1}}},
        // One band asked for: the whole picture, however it could be cut.
        Picture{"OneBandAsked", {400, 80}, {line(20), line(52)}, 1, {{0, 80}}}),
    pictureName);

TEST(TextBands, AnImageItCannotReadIsOneBand) {
  EXPECT_EQ(TextBands::split(QImage(), 2), std::vector<Band>({{0, 0}}));
  QImage colour(400, 80, QImage::Format_RGB32);
  colour.fill(Qt::white);
  EXPECT_EQ(TextBands::split(colour, 2), std::vector<Band>({{0, 80}}));
}

} // namespace
