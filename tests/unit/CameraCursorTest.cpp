// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "selection/CameraCursor.h"

#include <QColor>
#include <gtest/gtest.h>

namespace {

// Checks the camera cursor's picture pixel by pixel: the symbol is drawn in black inside a white
// outline, on an image two points larger on each side, with the hot spot at its centre. A second
// test covers the tinting step by itself.
TEST(CameraCursorTest, BlackCameraWithAOnePointWhiteOutlineAndItsHotSpotInTheCentre) {
  const QImage symbol = CameraCursor::symbol();
  const CameraCursor &cursor = CameraCursor::shared();
  EXPECT_EQ(&cursor, &CameraCursor::shared());
  const QImage &image = cursor.image();
  ASSERT_EQ(image.size(), symbol.size() + QSize(4, 4));
  EXPECT_EQ(cursor.hotSpot(), QPointF(image.width() / 2.0, image.height() / 2.0));

  // Inside the body: black. One point beyond its left edge: white. The margin: clear.
  const int middle = 2 + 10;
  EXPECT_EQ(QColor::fromRgba(image.pixel(2 + 2, middle)), QColor(Qt::black));
  // Antialiasing may soften the outline, so it needs to be just fairly opaque and bright, not pure
  // white.
  const QColor outline = QColor::fromRgba(image.pixel(1, middle));
  EXPECT_GT(outline.alpha(), 100);
  EXPECT_GT(outline.value(), 200);
  EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(image.pixel(image.width() - 1, image.height() - 1)), 0);
}

TEST(CameraCursorTest, TintKeepsTheShapeAndItsTransparency) {
  const QImage symbol = CameraCursor::symbol();
  const QImage red = CameraCursor::tinted(symbol, Qt::red);
  ASSERT_EQ(red.size(), symbol.size());
  for (int y = 0; y < symbol.height(); ++y) {
    for (int x = 0; x < symbol.width(); ++x) {
      const int alpha = qAlpha(symbol.pixel(x, y));
      ASSERT_NEAR(qAlpha(red.pixel(x, y)), alpha, 1);
      // Colour is compared at full opacity, where rounding by alpha cannot shift it; elsewhere the
      // alpha alone is checked, to within one step.
      if (alpha == 255) {
        ASSERT_EQ(QColor::fromRgba(red.pixel(x, y)), QColor(Qt::red));
      }
    }
  }
}

} // namespace
