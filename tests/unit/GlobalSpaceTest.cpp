// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt/GlobalSpace.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Checks the conversion between Qt's coordinates, where y grows downwards, and the global space,
// where y grows upwards from the bottom edge of the primary screen. The first tests take an area
// and its screen in global coordinates, bring the screen to Qt space and expect the area relative
// to that screen's top-left corner. The last test converts plain rectangles both ways. Comparisons
// are exact, fractions of a point included.
struct ScreenCase {
  const char *name;
  QRectF primary; // Qt space
  QRectF screen;  // global
  QRectF rect;    // global
  QRectF onScreen;
};

// GoogleTest calls this to print a parameter, which would otherwise appear as raw bytes.
void PrintTo(const ScreenCase &screenCase, std::ostream *os) {
  *os << screenCase.name;
}

class GlobalSpaceOnScreenTest : public ::testing::TestWithParam<ScreenCase> {};

// What a capture adapter reads of a screen for an area of the global space.
TEST_P(GlobalSpaceOnScreenTest, AnAreaIsTakenFromItsScreensTopLeftCorner) {
  const ScreenCase &c = GetParam();
  const GlobalSpace space(c.primary);
  const QRectF screenGeometry = space.fromGlobal(c.screen);
  // In the last layout the primary's bottom edge is at Qt y 200 + 1080 = 1280. The screen's top is
  // then at 1280 - (1024 - 100) = 356 and the area's at 1280 - (500 + 100) = 680, which gives 680
  // - 356 = 324.
  EXPECT_EQ(space.onScreen(c.rect, screenGeometry), c.onScreen);
  EXPECT_EQ(space.toGlobal(space.fromGlobal(c.rect)), c.rect) << "the way back is exact";
}

const QRectF primary1440(0, 0, 1440, 900);
const QRectF primary1080(0, 0, 1920, 1080);

INSTANTIATE_TEST_SUITE_P(
    Layouts, GlobalSpaceOnScreenTest,
    ::testing::Values(
        ScreenCase{"APartOfThePrimary", primary1440, {0, 0, 1440, 900}, {10, 20, 100, 50}, {10, 830, 100, 50}},
        ScreenCase{"AFractionOfAPoint", primary1440, {0, 0, 1440, 900}, {5, 5, 0.2, 10}, {5, 885, 0.2, 10}},
        ScreenCase{"HalfPoints", primary1440, {0, 0, 1440, 900}, {0, 0, 10.5, 2.5}, {0, 897.5, 10.5, 2.5}},
        ScreenCase{
            "ScreenRightOfThePrimary", primary1080, {1920, 0, 1440, 900}, {2000, 700, 300, 100}, {80, 100, 300, 100}},
        ScreenCase{"WholePrimary", primary1080, {0, 0, 1920, 1080}, {0, 0, 1920, 1080}, {0, 0, 1920, 1080}},
        ScreenCase{
            "WholeScreenAtNegativeX", primary1080, {-1280, 0, 1280, 1024}, {-1280, 0, 1280, 1024}, {0, 0, 1280, 1024}},
        ScreenCase{
            "WholeScreenBelowThePrimary", primary1440, {0, -900, 1440, 900}, {0, -900, 1440, 900}, {0, 0, 1440, 900}},
        ScreenCase{"WholeScreenAboveAndOffset",
                   primary1080,
                   {300, 1080, 2560, 1440},
                   {300, 1080, 2560, 1440},
                   {0, 0, 2560, 1440}},
        ScreenCase{"PrimaryNotAtTheQtOrigin",
                   QRectF(1280, 200, 1920, 1080),
                   {-1280, -100, 1280, 1024},
                   {-1200, 500, 100, 100},
                   {80, 324, 100, 100}}),
    [](const auto &param) { return std::string(param.param.name); });

// Window lists and pointers come in Qt space and go out global.
TEST(GlobalSpaceTest, QtRectanglesTurnAroundThePrimaryScreensBottomEdge) {
  struct Case {
    QRectF primary;
    QRectF qt;
    QRectF global;
  };
  // The new y is the primary's bottom minus the rectangle's bottom: 1080 - (20 + 300) = 760. With
  // an empty primary the bottom is 0, so the last case gives 0 - (6 + 50) = -56.
  for (const Case &c :
       {Case{primary1080, {10, 20, 400, 300}, {10, 760, 400, 300}},
        Case{QRectF(0, 0, 2560, 1440), {1920, 360, 1920, 1080}, {1920, 0, 1920, 1080}},
        Case{primary1080, {-1280, 100, 640, 480}, {-1280, 500, 640, 480}},
        Case{primary1080, {0, -900, 800, 600}, {0, 1380, 800, 600}}, Case{{}, {5, 6, 100, 50}, {5, -56, 100, 50}}}) {
    const GlobalSpace space(c.primary);
    EXPECT_EQ(space.toGlobal(c.qt), c.global);
    EXPECT_EQ(space.fromGlobal(c.global), c.qt);
  }
}

} // namespace
