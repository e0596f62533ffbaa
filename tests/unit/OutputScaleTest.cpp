// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/client/OutputScale.h"

#include <gtest/gtest.h>
#include <wayland-client-protocol.h>

namespace {

struct ScaleCase {
  const char *name;
  QSize mode;
  int32_t transform;
  QSize logical;
  int wholeScale; // wl_output.scale: the whole number above a fractional scale
  double scale;
};

void PrintTo(const ScaleCase &c, std::ostream *os) {
  *os << c.name;
}

class OutputScaleOf : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(OutputScaleOf, IsTheModesPixelsOverTheLogicalSize) {
  const ScaleCase &c = GetParam();
  EXPECT_DOUBLE_EQ(OutputScale::of(c.mode, c.transform, c.logical, c.wholeScale), c.scale);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OutputScaleOf,
    ::testing::Values(ScaleCase{"Whole1", {1280, 800}, WL_OUTPUT_TRANSFORM_NORMAL, {1280, 800}, 1, 1},
                      ScaleCase{"Whole2", {960, 720}, WL_OUTPUT_TRANSFORM_NORMAL, {480, 360}, 2, 2},
                      // sway's `output scale 1.25`, 1.5 and 1.75 on a 560 × 280 logical output.
                      ScaleCase{"Fraction125", {700, 350}, WL_OUTPUT_TRANSFORM_NORMAL, {560, 280}, 2, 1.25},
                      ScaleCase{"Fraction150", {840, 420}, WL_OUTPUT_TRANSFORM_NORMAL, {560, 280}, 2, 1.5},
                      ScaleCase{"Fraction175", {980, 490}, WL_OUTPUT_TRANSFORM_NORMAL, {560, 280}, 2, 1.75},
                      // 2560 × 1440 at 1.5 is 1706.67 logical pixels wide, told cut down or
                      // rounded: the scale is still 1.5, not 2560 / 1706.
                      ScaleCase{"LogicalCutDown", {2560, 1440}, WL_OUTPUT_TRANSFORM_NORMAL, {1706, 960}, 2, 1.5},
                      ScaleCase{"LogicalRounded", {2560, 1440}, WL_OUTPUT_TRANSFORM_NORMAL, {1707, 960}, 2, 1.5},
                      // A scale between 120ths (1.33): no 120th gives that logical size.
                      ScaleCase{"NotA120th", {1920, 1080}, WL_OUTPUT_TRANSFORM_NORMAL, {1443, 812}, 2, 1920.0 / 1443},
                      // Turned a quarter, the mode's height runs across the logical width.
                      ScaleCase{"TurnedAQuarter", {1920, 1080}, WL_OUTPUT_TRANSFORM_90, {720, 1280}, 2, 1.5},
                      ScaleCase{
                          "FlippedAndTurned", {1920, 1080}, WL_OUTPUT_TRANSFORM_FLIPPED_270, {864, 1536}, 2, 1.25},
                      ScaleCase{"UpsideDownKeepsItsWidth", {1920, 1080}, WL_OUTPUT_TRANSFORM_180, {1536, 864}, 2, 1.25},
                      // Nothing to divide: the whole number the compositor tells.
                      ScaleCase{"NoLogicalSizeYet", {1920, 1080}, WL_OUTPUT_TRANSFORM_NORMAL, {}, 2, 2},
                      ScaleCase{"NoModeYet", {}, WL_OUTPUT_TRANSFORM_NORMAL, {1536, 864}, 3, 3},
                      ScaleCase{"NothingAtAll", {}, WL_OUTPUT_TRANSFORM_NORMAL, {}, 0, 1}),
    [](const auto &row) { return std::string(row.param.name); });

struct PixelsCase {
  const char *name;
  QRect logical; // relative to the output's top-left
  double scale;
  QRect device;
};

void PrintTo(const PixelsCase &c, std::ostream *os) {
  *os << c.name;
}

class OutputScaleDevicePixels : public ::testing::TestWithParam<PixelsCase> {};

TEST_P(OutputScaleDevicePixels, CutOriginAndSizeDownToWholePixelsAsSwayAndGrimDo) {
  const PixelsCase &c = GetParam();
  EXPECT_EQ(OutputScale::devicePixels(c.logical, c.scale), c.device);
}

// Measured on sway 1.7: what its screencopy copies for the region, and the size grim gives.
INSTANTIATE_TEST_SUITE_P(
    Cases, OutputScaleDevicePixels,
    ::testing::Values(PixelsCase{"AtScale1", {40, 20, 120, 80}, 1, {40, 20, 120, 80}},
                      PixelsCase{"OnWholePixelsAt125", {40, 20, 120, 80}, 1.25, {50, 25, 150, 100}},
                      PixelsCase{"Between125", {41, 21, 121, 81}, 1.25, {51, 26, 151, 101}},
                      PixelsCase{"HalvesAt150", {41, 21, 121, 81}, 1.5, {61, 31, 181, 121}},
                      PixelsCase{"ThreeQuartersAt175", {41, 21, 121, 81}, 1.75, {71, 36, 211, 141}},
                      PixelsCase{"HalvesAt175", {42, 22, 122, 82}, 1.75, {73, 38, 213, 143}},
                      // 100 × (644 / 560) is a hair below 115 in floating point.
                      PixelsCase{"ARatioOfWholeNumbers", {100, 0, 100, 200}, 644.0 / 560.0, {115, 0, 115, 230}},
                      PixelsCase{"NeverNoPixel", {0, 0, 1, 1}, 1.75, {0, 0, 1, 1}},
                      PixelsCase{"AtScale2", {60, 30, 333, 211}, 2, {120, 60, 666, 422}}),
    [](const auto &row) { return std::string(row.param.name); });

} // namespace
