// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pins/PinPlan.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Drives the plan of one pinned picture without a window: wheel notches change its zoom or
// opacity, and a press, moves and a release change its place. Each change is checked by its return
// value, which is true only if something changed, and by the resulting frame. Sizes and zooms are
// clamped at their ends instead of failing. Dragging needs a press first and stops at the release.
TEST(PinPlan, TheWheelStepsThroughTheZoomsAroundThePointerAndStopsAtTheEnds) {
  struct Case {
    double from;
    double to;
    int notches;
    bool changed;
  };
  const Case cases[] = {
      {1, 1.25, 1, true}, {1, 0.75, -1, true}, {1, 2, 3, true},       {0.75, 0.5, -2, true}, {4, 4, 1, false},
      {3, 4, 5, true},    {1, 1, 0, false},    {0.25, 0.1, -1, true}, {0.1, 0.1, -1, false}, {1.0 / 3, 0.25, -1, true},
  };
  for (const Case &c : cases) {
    // Each case starts a fresh plan at its own zoom, so no step carries over. Notches beyond an
    // end are cut off: 5 from 3 stop at 4 and still count as a change, while 1 from 4 does not.
    PinPlan plan(QSizeF(400, 300), QPointF(100, 100), c.from);
    EXPECT_EQ(plan.zoomBy(c.notches, QPointF(100, 100)), c.changed) << c.from << " by " << c.notches;
    EXPECT_DOUBLE_EQ(plan.zoom(), c.to) << c.from << " by " << c.notches;
    EXPECT_EQ(plan.size(), QSizeF(400, 300) * c.to);
  }
}

TEST(PinPlan, ThePointUnderThePointerStaysWhereItIsWhileZooming) {
  PinPlan plan(QSizeF(400, 200), QPointF(100, 100));
  // A quarter across and half up the picture.
  const QPointF at(200, 200);
  ASSERT_TRUE(plan.zoomBy(3, at)); // 2 ×
  // The pointer is 0.25 across and 0.5 down the frame. At 800 × 400 the left edge is 200 − 0.25 ×
  // 800 = 0 and the top 200 − 0.5 × 400 = 0. At 200 × 100 both come to 150.
  EXPECT_EQ(plan.frame(), QRectF(0, 0, 800, 400));
  ASSERT_TRUE(plan.zoomBy(-6, at)); // 0.5 ×
  EXPECT_EQ(plan.frame(), QRectF(150, 150, 200, 100));
}

// One step out would make this 15 × 45. The zoom is refused and stays at 1, but zooming in from
// the same size works.
TEST(PinPlan, ATinyPictureIsNotZoomedOutButAlwaysIn) {
  PinPlan plan(QSizeF(20, 60), QPointF(0, 0));
  EXPECT_FALSE(plan.zoomBy(-1, QPointF()));
  EXPECT_DOUBLE_EQ(plan.zoom(), 1);
  EXPECT_TRUE(plan.zoomBy(1, QPointF()));
}

TEST(PinPlan, CtrlWheelFadesInTenthsBetweenAFifthAndOpaque) {
  PinPlan plan(QSizeF(100, 100), QPointF());
  EXPECT_FALSE(plan.fadeBy(1)) << "opaque already";
  EXPECT_TRUE(plan.fadeBy(-1));
  EXPECT_DOUBLE_EQ(plan.opacity(), 0.9);
  EXPECT_TRUE(plan.fadeBy(-5));
  EXPECT_DOUBLE_EQ(plan.opacity(), 0.4);
  // Nine tenths down from 0.4 would pass the least opacity, so it is cut off there. It still
  // reports a change, unlike the next step, which starts at that end.
  EXPECT_TRUE(plan.fadeBy(-9));
  EXPECT_DOUBLE_EQ(plan.opacity(), PinPlan::leastOpacity);
  EXPECT_FALSE(plan.fadeBy(-1)) << "never fades away";
  EXPECT_TRUE(plan.fadeBy(20));
  EXPECT_DOUBLE_EQ(plan.opacity(), 1);
}

TEST(PinPlan, ADragMovesThePinByWhatThePointerMovedUntilReleased) {
  PinPlan plan(QSizeF(300, 200), QPointF(100, 50));
  EXPECT_FALSE(plan.dragTo(QPointF(500, 500))) << "not pressed";
  plan.press(QPointF(150, 80));
  EXPECT_TRUE(plan.dragging());
  EXPECT_TRUE(plan.dragTo(QPointF(170, 60)));
  EXPECT_EQ(plan.frame().topLeft(), QPointF(120, 30));
  // The distance counts from the press, not from the last move: (−50 − 150, 280 − 80) = (−200,
  // 200) added to the first corner (100, 50) gives (−100, 250). Negative places are allowed.
  EXPECT_TRUE(plan.dragTo(QPointF(-50, 280)));
  EXPECT_EQ(plan.frame(), QRectF(-100, 250, 300, 200));
  EXPECT_FALSE(plan.dragTo(QPointF(-50, 280))) << "not moved";
  plan.release();
  EXPECT_FALSE(plan.dragTo(QPointF(0, 0)));
  EXPECT_EQ(plan.frame().topLeft(), QPointF(-100, 250));
}

TEST(PinPlan, ALargePictureOpensAtTheLargestZoomThatFits) {
  EXPECT_DOUBLE_EQ(PinPlan::fittingZoom(QSizeF(800, 600), QSizeF(1536, 864)), 1);
  // At 0.75 the picture is 1440 × 810 and fits into 1536 × 864; at full size it does not. Twice as
  // large a picture needs a third, 1280 × 720. The last one would still be 10,000 wide at 0.1,
  // where the zoom stops.
  EXPECT_DOUBLE_EQ(PinPlan::fittingZoom(QSizeF(1920, 1080), QSizeF(1536, 864)), 0.75);
  EXPECT_DOUBLE_EQ(PinPlan::fittingZoom(QSizeF(3840, 2160), QSizeF(1536, 864)), 1.0 / 3);
  EXPECT_DOUBLE_EQ(PinPlan::fittingZoom(QSizeF(100000, 10), QSizeF(1536, 864)), 0.1);
}

} // namespace
