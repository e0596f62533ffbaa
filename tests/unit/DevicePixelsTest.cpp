// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt/DevicePixels.h"

#include <QPainterPath>
#include <QRegion>
#include <gtest/gtest.h>

namespace {

// Compares DevicePixels with the geometry it approximates, at scales 1, 1.5 and 2. This helper
// joins the rectangles from covered() into one region, so that single device pixels can be looked
// up. The parameterised test walks the pixels around a card's corners, and the last test checks
// touched() and the empty shapes by hand-worked numbers.
QRegion regionOf(const std::vector<QRect> &rects) {
  QRegion region;
  for (const QRect &rect : rects) {
    region += rect;
  }
  return region;
}

// A rounded card as the panels have it, at both scales: near each corner, every device
// pixel wholly inside the outline is covered and none wholly outside it is.
class DevicePixelsAtScale : public ::testing::TestWithParam<double> {};

TEST_P(DevicePixelsAtScale, CoverTheRoundedShapeAndNothingWhollyOutsideIt) {
  const double scale = GetParam();
  const QRectF card(12, 8, 260, 180);
  QPainterPath shape;
  shape.addRoundedRect(card, 18, 18);
  const QSize deviceSize(int(284 * scale), int(212 * scale));
  const QRegion covered = regionOf(DevicePixels::covered(shape, scale, deviceSize));

  // Wider than the corner radius of 18, so the whole curve lies within the walked square.
  const int band = int(24 * scale);
  const QRect device = QRect(QPoint(0, 0), deviceSize);
  const QRect cardPixels(int(card.x() * scale), int(card.y() * scale), int(card.width() * scale),
                         int(card.height() * scale));
  // QRect's right and bottom are the last pixels inside, so the added 1 moves each point onto the
  // true outer edge.
  for (const QPoint &corner : {cardPixels.topLeft(), cardPixels.topRight() + QPoint(1, 0),
                               cardPixels.bottomLeft() + QPoint(0, 1), cardPixels.bottomRight() + QPoint(1, 1)}) {
    for (int y = corner.y() - band; y < corner.y() + band; ++y) {
      for (int x = corner.x() - band; x < corner.x() + band; ++x) {
        if (!device.contains(x, y)) {
          continue;
        }
        // Takes the device pixel back to the shape's units: at scale 1.5, pixel 18 starts at 12.
        const QRectF pixel(x / scale, y / scale, 1 / scale, 1 / scale);
        // Pixels cut by the outline match neither branch and may go either way.
        if (shape.contains(pixel)) {
          EXPECT_TRUE(covered.contains(QPoint(x, y))) << "inside, not covered: " << x << "," << y;
        } else if (!shape.intersects(pixel)) {
          EXPECT_FALSE(covered.contains(QPoint(x, y))) << "outside, covered: " << x << "," << y;
        }
      }
    }
  }
  EXPECT_TRUE(covered.contains(QPoint(int(142 * scale), int(98 * scale)))) << "the middle";
  EXPECT_LE(covered.rectCount(), int(80 * scale)) << "rows alike are merged";
}

INSTANTIATE_TEST_SUITE_P(Scales, DevicePixelsAtScale, ::testing::Values(1.0, 1.5, 2.0));

TEST(DevicePixels, EmptyShapesCoverNothingAndRectanglesGrowToWholePixels) {
  EXPECT_TRUE(DevicePixels::covered(QPainterPath(), 2, QSize(100, 100)).empty());
  // Doubled, x runs from 20.5 to 61.5 and grows outwards to 20 and 62, hence 42 wide.
  EXPECT_EQ(DevicePixels::touched(QRectF(10.25, 4, 20.5, 10), 2, QSize(100, 100)), QRect(20, 8, 42, 20));
  EXPECT_EQ(DevicePixels::touched(QRectF(40, 40, 20, 20), 2, QSize(100, 100)), QRect(80, 80, 20, 20)) << "clipped";
  EXPECT_TRUE(DevicePixels::touched(QRectF(), 2, QSize(100, 100)).isEmpty());
}

} // namespace
