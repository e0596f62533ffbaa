// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "selection/OverlayPlan.h"

#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using Mode = SelectionSession::Mode;

// Seven points per character, fifteen per line: enough to check the geometry.
QSizeF measure(const QString &text) {
  // An empty text still splits into one empty line and measures 0 × 15; "ab\ncd" measures 14 × 30.
  const QStringList lines = text.split(QLatin1Char('\n'));
  qsizetype longest = 0;
  for (const QString &line : lines) {
    longest = std::max(longest, line.size());
  }
  return {7.0 * static_cast<double>(longest), 15.0 * static_cast<double>(lines.size())};
}

ScreenInfo screenAt(const QRectF &frame, const QRectF &visible) {
  ScreenInfo screen;
  screen.frame = frame;
  screen.visibleFrame = visible;
  return screen;
}

// The y axis points up: the usable part leaves 70 points free at the bottom and 25 at the top (70
// + 985 = 1055 of 1080).
const ScreenInfo primary = screenAt({0, 0, 1920, 1080}, {0, 70, 1920, 985});
// Its origin is off zero on both axes, so a plan that forgot to subtract either one would show
// wrong positions.
const ScreenInfo right = screenAt({1920, 200, 1280, 800}, {1920, 200, 1280, 800});

// The pointer is given in desktop coordinates, and the overlay window covers exactly its screen.
OverlayPlan::Input input(Mode mode, const ScreenInfo &screen, const QPointF &mouse) {
  OverlayPlan::Input in;
  in.mode = mode;
  in.mouse = mouse;
  in.windowFrame = screen.frame;
  in.screen = screen;
  return in;
}

WindowInfo window(const QRectF &frame, const QString &owner, const QString &title) {
  WindowInfo info;
  info.id = 5;
  info.pid = 77;
  info.frame = frame;
  info.owner = owner;
  info.title = title;
  return info;
}

TEST(OverlayPlanTest, AreaModeWithoutSelectionShowsGuidesAndHintOnlyUnderThePointer) {
  const auto under = OverlayPlan::make(input(Mode::area, primary, {7.7, 500.2}), measure);
  EXPECT_EQ(under.bounds, QRectF(0, 0, 1920, 1080));
  EXPECT_FALSE(under.hole);
  EXPECT_FALSE(under.outline);
  EXPECT_FALSE(under.sizeLabel);
  ASSERT_TRUE(under.guides);
  EXPECT_EQ(*under.guides, QPointF(7.5, 500.5));
  ASSERT_TRUE(under.hint);
  EXPECT_EQ(under.hint->text, OverlayPlan::areaHint());
  // Centred on the usable part of the screen, 36 points above its bottom.
  EXPECT_EQ(under.hint->centre, QPointF(960, 106));

  const auto other = OverlayPlan::make(input(Mode::area, right, {7.7, 500.2}), measure);
  // Comparing with a plan that has nothing but its bounds proves every other part unset, without
  // naming each.
  OverlayPlan baseOnly;
  baseOnly.bounds = QRectF(0, 0, 1280, 800);
  EXPECT_EQ(other, baseOnly);
}

// A guide runs through the middle of the point the pointer is in: 1930.2 − 1920 = 10.2 becomes
// 10.5, and 999.9 − 200 = 799.9 becomes 799.5. This screen is usable down to its bottom, so the
// hint sits at 36.
TEST(OverlayPlanTest, GuidesSitOnHalfPointsInTheOverlaysOwnSpace) {
  const auto plan = OverlayPlan::make(input(Mode::area, right, {1930.2, 999.9}), measure);
  ASSERT_TRUE(plan.guides);
  EXPECT_EQ(*plan.guides, QPointF(10.5, 799.5));
  EXPECT_EQ(plan.hint->centre, QPointF(640, 36));
  // The maximum edge belongs to the next screen.
  EXPECT_FALSE(OverlayPlan::make(input(Mode::area, primary, {1920, 500}), measure).guides);
}

TEST(OverlayPlanTest, HintTextsWithAndWithoutTitle) {
  struct Case {
    Mode mode;
    std::optional<QString> title;
    QString text;
  };
  const QString area =
      QStringLiteral("Drag to select  ·  Shift: square  ·  Alt: from centre  ·  Space: pick a window  ·  Esc: cancel");
  const QString click = QStringLiteral("Click a window  ·  Space: select area  ·  Esc: cancel");
  // A title goes in front of the unchanged hint, joined by a dot with single spaces, while the
  // hint's own parts are set apart by double ones.
  for (const Case &c : {Case{Mode::area, std::nullopt, area}, Case{Mode::window, std::nullopt, click},
                        Case{Mode::area, QStringLiteral("Recognize text"), QStringLiteral("Recognize text · ") + area},
                        Case{Mode::window, QStringLiteral("T"), QStringLiteral("T · ") + click}}) {
    auto in = input(c.mode, primary, {100, 100});
    in.title = c.title;
    const auto plan = OverlayPlan::make(in, measure);
    ASSERT_TRUE(plan.hint);
    EXPECT_EQ(plan.hint->text, c.text);
  }
}

TEST(OverlayPlanTest, SelectionGetsOutlineDimmingAndSizeLabelButNoHint) {
  auto in = input(Mode::area, right, {2000, 500});
  in.selection = QRectF(2000, 400, 640.9, 480.6);
  const auto plan = OverlayPlan::make(in, measure);
  // The selection moved into the overlay's space: 2000 − 1920 = 80 and 400 − 200 = 200. Its
  // fractions stay in the geometry, and only the label cuts 640.9 × 480.6 down to 640 × 480.
  const QRectF r(80, 200, 640.9, 480.6);
  EXPECT_EQ(plan.hole, r);
  ASSERT_TRUE(plan.outline);
  // Half a point out and half a point in: together the two rectangles bound a line one point wide,
  // centred on the selection's edge.
  EXPECT_EQ(plan.outline->outer, r.adjusted(-0.5, -0.5, 0.5, 0.5));
  EXPECT_EQ(plan.outline->inner, r.adjusted(0.5, 0.5, -0.5, -0.5));
  ASSERT_TRUE(plan.sizeLabel);
  EXPECT_EQ(plan.sizeLabel->text, QStringLiteral("640 × 480"));
  EXPECT_EQ(plan.sizeLabel->centre, QPointF(r.x() + r.width() - 36, 184));
  EXPECT_FALSE(plan.hint);
  EXPECT_TRUE(plan.guides);
  EXPECT_FALSE(plan.windowHighlight);
  // Another screen is dimmed entirely: the hole lies outside it.
  const auto other = OverlayPlan::make(
      [&] {
        auto elsewhere = in;
        elsewhere.windowFrame = primary.frame;
        elsewhere.screen = primary;
        return elsewhere;
      }(),
      measure);
  EXPECT_EQ(other.hole, QRectF(2000, 400, 640.9, 480.6));
  EXPECT_FALSE(other.hint);
  EXPECT_FALSE(other.guides);
}

// The label's centre is normally 16 points below the selection, so a bottom at 31 puts it at 15.
// From 30 down there is no room left, and it goes 16 points above the bottom edge instead: 30
// gives 46, 0 gives 16. Across, it stays 36 points in from the right edge, 300 − 36 = 264.
TEST(OverlayPlanTest, SizeLabelMovesInsideNearTheBottomEdge) {
  struct Case {
    double bottom;
    double labelY;
  };
  for (const Case &c : {Case{30, 46}, Case{31, 15}, Case{0, 16}, Case{500, 484}}) {
    auto in = input(Mode::area, primary, {100, 100});
    in.selection = QRectF(100, c.bottom, 200, 100);
    const auto plan = OverlayPlan::make(in, measure);
    ASSERT_TRUE(plan.sizeLabel);
    EXPECT_EQ(plan.sizeLabel->centre, QPointF(264, c.labelY)) << c.bottom;
  }
}

TEST(OverlayPlanTest, HoveredWindowIsHighlightedAndLabelledOnEveryScreenItSpans) {
  // It runs from x = 1800 to 2199.9, over the border at 1920. Each overlay gets the whole frame,
  // not its own share: on the right screen it starts at x = −120.
  const WindowInfo spanning = window({1800, 300, 399.9, 250.7}, QStringLiteral("Editor"), QStringLiteral("notes"));
  for (const ScreenInfo &screen : {primary, right}) {
    auto in = input(Mode::window, screen, {1850, 350});
    in.hover = spanning;
    const auto plan = OverlayPlan::make(in, measure);
    const QRectF r = spanning.frame.translated(-screen.frame.topLeft());
    EXPECT_EQ(plan.hole, r);
    EXPECT_EQ(plan.windowHighlight, r);
    ASSERT_TRUE(plan.windowLabel);
    EXPECT_EQ(plan.windowLabel->text, QStringLiteral("Editor — notes\n399 × 250"));
    EXPECT_EQ(plan.windowLabel->centre, r.center());
    EXPECT_FALSE(plan.outline);
    EXPECT_FALSE(plan.guides);
    // The hint stays in window mode, on the screen under the pointer only.
    EXPECT_EQ(plan.hint.has_value(), screen == primary);
  }
}

TEST(OverlayPlanTest, WindowLabelWithoutTitleShowsOnlyTheOwner) {
  auto in = input(Mode::window, primary, {50, 50});
  in.hover = window({0, 0, 99.9, 40}, QStringLiteral("Terminal"), QString());
  EXPECT_EQ(OverlayPlan::make(in, measure).windowLabel->text, QStringLiteral("Terminal\n99 × 40"));
}

TEST(OverlayPlanTest, WindowModeWithNothingUnderThePointerDrawsOnlyTheHint) {
  auto in = input(Mode::window, primary, {50, 50});
  in.selection = QRectF(0, 0, 100, 100); // ignored outside area mode
  // The whole plan is compared, so a hole or outline made from the ignored selection would fail
  // the test.
  OverlayPlan expected;
  expected.bounds = QRectF(0, 0, 1920, 1080);
  expected.hint = OverlayPlan::pill(OverlayPlan::windowHint(), {960, 106}, measure);
  EXPECT_EQ(OverlayPlan::make(in, measure), expected);
}

// The padding is 10 points at each side and 5 above and below, so a 28 × 15 text gets a 48 × 25
// capsule. The radius is 10 unless half the height is less: a text 6 high gives a capsule of 16
// and a radius of 8.
TEST(OverlayPlanTest, PillIsACapsuleAroundItsText) {
  const auto one = OverlayPlan::pill(QStringLiteral("abcd"), {100, 50}, measure);
  EXPECT_EQ(one.capsule, QRectF(100 - 14 - 10, 50 - 7.5 - 5, 48, 25));
  EXPECT_EQ(one.radius, 10);
  EXPECT_EQ(one.textRect, QRectF(86, 42.5, 28, 15));
  const auto two = OverlayPlan::pill(QStringLiteral("ab\ncd"), {0, 0}, measure);
  EXPECT_EQ(two.capsule.height(), 40);
  EXPECT_EQ(two.radius, 10);
  const auto flat = OverlayPlan::pill(QStringLiteral("x"), {0, 0}, [](const QString &) { return QSizeF(5, 6); });
  EXPECT_EQ(flat.radius, 8);
}

// Overlapping areas count twice, so the sum can exceed the surface really covered but never falls
// short of it.
double coveredArea(const std::vector<QRectF> &areas) {
  double sum = 0;
  for (const QRectF &r : areas) {
    sum += r.width() * r.height();
  }
  return sum;
}

TEST(OverlayPlanTest, ChangedAreasCoverOnlyWhatDiffers) {
  auto in = input(Mode::area, primary, {600, 400});
  in.selection = QRectF(100, 100, 500, 300);
  const auto before = OverlayPlan::make(in, measure);
  EXPECT_TRUE(OverlayPlan::changedAreas(before, before).empty());

  // Growing the selection by a point: thin bands at its edges, the label, the guides.
  in.mouse = QPointF(601, 401);
  in.selection = QRectF(100, 100, 501, 301);
  const auto after = OverlayPlan::make(in, measure);
  const auto areas = OverlayPlan::changedAreas(before, after);
  EXPECT_FALSE(areas.empty());
  EXPECT_LT(coveredArea(areas), 0.02 * 1920 * 1080);
  // In turn: the strip gained at the right edge, the strip gained at the top, a point by the
  // horizontal guide and one by the vertical guide. Both guides moved by one point with the
  // pointer.
  for (const QPointF &changed : {QPointF(600.5, 300), QPointF(350, 400.5), QPointF(1900, 401), QPointF(601, 5)}) {
    EXPECT_TRUE(std::any_of(areas.begin(), areas.end(), [&](const QRectF &r) { return r.contains(changed); }))
        << changed.x() << "," << changed.y();
  }
  // Deep inside the selection both plans show the same, so this point must stay out of the
  // repaint.
  EXPECT_FALSE(std::any_of(areas.begin(), areas.end(), [](const QRectF &r) { return r.contains(300, 250); }));

  // The dimming appearing changes every pixel.
  auto idle = input(Mode::area, primary, {600, 400});
  const auto areasFromIdle = OverlayPlan::changedAreas(OverlayPlan::make(idle, measure), before);
  // An exact match with the screen's surface also rules out overlaps and areas reaching past its
  // edges, given that the whole screen is covered.
  EXPECT_DOUBLE_EQ(coveredArea(areasFromIdle), 1920.0 * 1080.0);
}

} // namespace
