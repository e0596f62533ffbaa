// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/surfaces/LayerPlacement.h"

#include <gtest/gtest.h>

namespace {

// One input with its expected outcome; the name labels the case in gtest's output.
struct PlacementCase {
  const char *name;
  QRect frame;
  // Output index, top offset, left offset and size, in that order; nullopt when the frame gets no
  // place.
  std::optional<LayerPlacement> placement;
};

// gtest finds this by argument-dependent lookup and prints the name of a failing case instead of
// its raw bytes.
void PrintTo(const PlacementCase &c, std::ostream *os) {
  *os << c.name;
}

// Two outputs in the compositor's logical space: 1280 × 800 at the origin and a second
// one right of it, lower down.
const std::vector<QRect> outputs{{0, 0, 1280, 800}, {1280, 120, 960, 600}};

class LayerPlacementOf : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(LayerPlacementOf, AnchorsAtTheOutputsTopLeft) {
  const PlacementCase &c = GetParam();
  EXPECT_EQ(LayerPlacement::of(c.frame, outputs), c.placement);
}

// Offsets are the frame's corner minus its output's corner, top before left: {1200, 200} against
// {1280, 120} gives 80 and -80. That frame has 120 of its 200 columns on the second output, so it
// goes there although it starts on the first, and an offset may be negative.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayerPlacementOf,
    ::testing::Values(
        PlacementCase{
            "CardAtTheFirstOutputsRightEdge", {1280 - 260, 560, 260, 200}, LayerPlacement{0, 560, 1020, {260, 200}}},
        PlacementCase{
            "ToastBottomRightOfTheSecond", {2240 - 220, 720 - 70, 200, 50}, LayerPlacement{1, 530, 740, {200, 50}}},
        PlacementCase{"MostlyOnTheSecondGoesThere", {1200, 200, 200, 100}, LayerPlacement{1, 80, -80, {200, 100}}},
        PlacementCase{"PastTheRightEdgeKeepsItsOutput", {1200, 0, 200, 100}, LayerPlacement{0, 0, 1200, {200, 100}}},
        PlacementCase{
            "OutsideEveryOutputGoesToTheNearest", {1400, 40, 100, 40}, LayerPlacement{1, -80, 120, {100, 40}}},
        PlacementCase{"FullOutputFlash", {1280, 120, 960, 600}, LayerPlacement{1, 0, 0, {960, 600}}},
        PlacementCase{"EmptyFrameHasNoPlace", {10, 10, 0, 0}, std::nullopt}));

TEST(LayerPlacement, NoOutputsNoPlace) {
  EXPECT_EQ(LayerPlacement::of({0, 0, 10, 10}, {}), std::nullopt);
}

} // namespace
