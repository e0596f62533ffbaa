// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/MenuBarIcon.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

TEST(MenuBarIconTest, BracketsSitOnTheSquareFromTwoAndAHalfToFifteenAndAHalf) {
  const QRectF bounds = MenuBarIcon::bracketsPath().boundingRect();
  // Both edges lie 6.5 from 9, the centre of the 18-unit icon, and the 4-unit dot from 7 to 11
  // shares that centre.
  EXPECT_NEAR(bounds.left(), 2.5, 1e-9);
  EXPECT_NEAR(bounds.top(), 2.5, 1e-9);
  EXPECT_NEAR(bounds.right(), 15.5, 1e-9);
  EXPECT_NEAR(bounds.bottom(), 15.5, 1e-9);
  EXPECT_EQ(MenuBarIcon::dotRect(), QRectF(7, 7, 4, 4));
}

// Each corner is rounded: the path passes through the arc's midpoint, not the corner.
TEST(MenuBarIconTest, CornersAreArcsOfRadiusTwo) {
  const QPainterPath path = MenuBarIcon::bracketsPath();
  // About 3.086. That point is 0.83 from the square's corner at 2.5, so the two distances checked
  // below tell an arc from a sharp corner.
  const double inset = 4.5 - 2 / std::sqrt(2.0); // the arc's midpoint, 2 from (4.5, 4.5)
  for (const QPointF &corner : {QPointF(2.5, 2.5), QPointF(15.5, 2.5), QPointF(2.5, 15.5), QPointF(15.5, 15.5)}) {
    // Corners past the centre take the mirrored value, 18 - 3.086 = 14.914.
    const QPointF midpoint(corner.x() < 9 ? inset : 18 - inset, corner.y() < 9 ? inset : 18 - inset);
    double nearestToMidpoint = 1e9;
    double nearestToCorner = 1e9;
    // The square's outline is 52 long, so steps are about 0.026 at most, fine enough for the 0.05
    // tolerance below.
    for (int i = 0; i <= 2000; ++i) {
      const QPointF p = path.pointAtPercent(i / 2000.0);
      nearestToMidpoint = std::min(nearestToMidpoint, QLineF(p, midpoint).length());
      nearestToCorner = std::min(nearestToCorner, QLineF(p, corner).length());
    }
    EXPECT_LT(nearestToMidpoint, 0.05);
    EXPECT_GT(nearestToCorner, 0.5);
  }
}

TEST(MenuBarIconTest, DrawnInOneColourSymmetricWithGapsBetweenTheBrackets) {
  const QColor ink(30, 200, 90);
  for (const int pixels : {18, 22, 36}) {
    const QImage image = MenuBarIcon::image(pixels, ink);
    ASSERT_EQ(image.size(), QSize(pixels, pixels));
    const double unit = pixels / 18.0;
    auto alphaAt = [&](double x, double y) {
      // Icon units become a pixel by truncation: 2.5 falls in pixel 2 at 18 pixels, 3 at 22 and 5
      // at 36.
      return qAlpha(image.pixel(static_cast<int>(x * unit), static_cast<int>(y * unit)));
    };
    EXPECT_EQ(alphaAt(9, 9), 255) << "the dot";
    EXPECT_EQ(alphaAt(0.5, 0.5), 0) << "outside the brackets";
    EXPECT_EQ(alphaAt(9, 2.5), 0) << "between the top brackets";
    EXPECT_EQ(alphaAt(2.5, 9), 0) << "between the left brackets";
    EXPECT_GT(alphaAt(2.5, 6), 128) << "the left arm of the top-left bracket";
    EXPECT_GT(alphaAt(12, 15.5), 128) << "the bottom arm of the bottom-right bracket";
    for (int y = 0; y < pixels; ++y) {
      for (int x = 0; x < pixels; ++x) {
        const QRgb pixel = image.pixel(x, y);
        // Mirror images of each other, up to the rasteriser's rounding.
        ASSERT_NEAR(qAlpha(pixel), qAlpha(image.pixel(pixels - 1 - x, y)), 8);
        ASSERT_NEAR(qAlpha(pixel), qAlpha(image.pixel(x, pixels - 1 - y)), 8);
        // Only opaque pixels are compared exactly; on half-covered edges the colour can be off by
        // rounding.
        if (qAlpha(pixel) == 255) {
          ASSERT_EQ(QColor(pixel).rgb(), ink.rgb());
        }
      }
    }
  }
#ifdef VISTEL_TEST_ARTIFACTS
  // Saves a large picture for looking at; nothing is checked on it.
  QDir().mkpath(QStringLiteral(VISTEL_TEST_ARTIFACTS));
  MenuBarIcon::image(144, Qt::black).save(QStringLiteral(VISTEL_TEST_ARTIFACTS "/menu-bar-icon.png"));
#endif
}

} // namespace
