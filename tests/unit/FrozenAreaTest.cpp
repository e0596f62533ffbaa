// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "selection/FrozenArea.h"

#include <gtest/gtest.h>

namespace {

// Every pixel tells where it lies, so a cut from the wrong place or at the wrong scale shows.
QImage numbered(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      image.setPixel(x, y, qRgb(x & 0xff, y & 0xff, ((x >> 8) << 4) | (y >> 8)));
    }
  }
  return image;
}

struct CutCase {
  const char *name;
  QRectF frame; // global points, y up
  QSize picture;
  QRectF rect;
  QRect pixels; // expected, from the picture's top-left
};

void PrintTo(const CutCase &c, std::ostream *os) {
  *os << c.name;
}

class FrozenAreaCut : public ::testing::TestWithParam<CutCase> {};

TEST_P(FrozenAreaCut, TakesThePixelsUnderTheRectangle) {
  const CutCase &c = GetParam();
  const QImage picture = numbered(c.picture.width(), c.picture.height());
  const QImage cut = FrozenArea::cut(picture, c.rect, c.frame);
  ASSERT_EQ(cut.size(), c.pixels.size());
  EXPECT_EQ(cut, picture.copy(c.pixels));
  EXPECT_DOUBLE_EQ(cut.devicePixelRatio(), c.picture.width() / c.frame.width());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrozenAreaCut,
    ::testing::Values(
        // The primary: y up from its bottom, so an area near the top is near row 0.
        CutCase{"PrimaryCountsRowsFromTheTop", {0, 0, 800, 600}, {800, 600}, {100, 500, 200, 50}, {100, 50, 200, 50}},
        CutCase{"TheWholeScreen", {0, 0, 800, 600}, {800, 600}, {0, 0, 800, 600}, {0, 0, 800, 600}},
        CutCase{"AScreenRightOfAndAboveThePrimary",
                {800, 100, 640, 480},
                {640, 480},
                {900, 500, 40, 30},
                {100, 50, 40, 30}},
        CutCase{"AScreenAtNegativeOffsets",
                {-1280, -200, 1280, 1024},
                {1280, 1024},
                {-1280, -200, 10, 20},
                {0, 1004, 10, 20}},
        // Scale from the picture, not from what the toolkit says: 2 device pixels a point.
        CutCase{"AScale2PictureGivesDevicePixels",
                {800, 100, 480, 360},
                {960, 720},
                {900, 300, 100, 60},
                {200, 200, 200, 120}},
        CutCase{"HalfPointsAtScale2StayExact", {0, 0, 400, 300}, {800, 600}, {10.5, 20.5, 5.5, 4.5}, {21, 550, 11, 9}},
        // At a fractional scale, origin and size each cut down to whole pixels, as sway
        // copies a region and grim sizes its picture (rounding the edges gave 253 × 141
        // and 72, 37, 212 × 142).
        CutCase{
            "AFractionalScaleCutsTheSizeDown", {0, 0, 560, 280}, {700, 350}, {64, 135, 202, 113}, {80, 40, 252, 141}},
        CutCase{"AndTheOriginToo", {0, 0, 560, 280}, {980, 490}, {41, 178, 121, 81}, {71, 36, 211, 141}}),
    [](const auto &param) { return std::string(param.param.name); });

TEST(FrozenArea, NoPictureNoCut) {
  EXPECT_TRUE(FrozenArea::cut(QImage(), QRectF(0, 0, 10, 10), QRectF(0, 0, 100, 100)).isNull());
}

} // namespace
