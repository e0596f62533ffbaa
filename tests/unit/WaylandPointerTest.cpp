// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/windows/WaylandPointer.h"

#include <gtest/gtest.h>

namespace {

// Gives WaylandPointer::place up to three known places and a primary rectangle, and checks which
// one it returns. The rows drop the sources from the front one by one, so together they fix the
// order: the place over the selection, then the compositor's, then the last one over a selection,
// then the middle of the primary. Each row runs as its own test.
struct PlaceCase {
  const char *name;
  std::optional<QPointF> overSelection;
  std::optional<QPointF> compositorPlace;
  std::optional<QPointF> lastOverSelection;
  QPointF place;
};

void PrintTo(const PlaceCase &c, std::ostream *os) {
  *os << c.name;
}

class WaylandPointerPlace : public ::testing::TestWithParam<PlaceCase> {};

// Toolkit coordinates: a primary of 1280 × 800 at the origin, a second output right of it.
TEST_P(WaylandPointerPlace, TakesTheBestPlaceTheSessionTells) {
  const PlaceCase &c = GetParam();
  EXPECT_EQ(WaylandPointer::place(c.overSelection, c.compositorPlace, c.lastOverSelection, QRectF(0, 0, 1280, 800)),
            c.place);
}

// In the first row 1500 lies past the primary's right edge at 1280, so a known place is not pulled
// back onto the primary. The last row knows nothing and gets 1280 / 2, 800 / 2. The names become
// part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, WaylandPointerPlace,
                         ::testing::Values(PlaceCase{"OverTheSelectionQtKnowsIt", QPointF(1500, 90), QPointF(640, 400),
                                                     QPointF(5, 5), QPointF(1500, 90)},
                                           PlaceCase{"ElseWhereTheCompositorSaysItIs", std::nullopt, QPointF(1680, 400),
                                                     QPointF(5, 5), QPointF(1680, 400)},
                                           PlaceCase{"ElseWhereTheLastSelectionSawIt", std::nullopt, std::nullopt,
                                                     QPointF(1500, 90), QPointF(1500, 90)},
                                           PlaceCase{"ElseTheMiddleOfThePrimary", std::nullopt, std::nullopt,
                                                     std::nullopt, QPointF(640, 400)}),
                         [](const auto &param) { return std::string(param.param.name); });

} // namespace
