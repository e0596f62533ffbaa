// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotate/AnnotationTool.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace {

// One drag and its expected result: start and pointer are the two ends of the gesture, shift tells
// whether it is constrained, and end is where the shape's second point must land.
struct GeometryCase {
  const char *name;
  AnnotationTool tool;
  QPointF start;
  QPointF pointer;
  bool shift;
  QPointF end;
};

class ToolGeometry : public testing::TestWithParam<GeometryCase> {};

// Near an axis, a line keeps its length: a drag of (40, 4) is about 40.199 long, so it ends at x =
// 50.199. Near a diagonal the longer side counts, so (30, 26) becomes (30, 30). Boxes also use the
// longer side and keep each direction: (-10, -30) from (50, 50) ends at (20, 20).
TEST_P(ToolGeometry, ShiftConstrainsTheEndOfTheDrag) {
  const GeometryCase &c = GetParam();
  const std::vector<QPointF> points = AnnotationTools::shapePoints(c.tool, {c.start, c.pointer}, c.shift);
  ASSERT_EQ(points.size(), 2U);
  EXPECT_EQ(points[0], c.start);
  // The expected lengths are rounded to three decimals, hence the tolerance.
  EXPECT_NEAR(points[1].x(), c.end.x(), 1e-3) << c.name;
  EXPECT_NEAR(points[1].y(), c.end.y(), 1e-3) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToolGeometry,
    testing::Values(
        GeometryCase{"free arrow", AnnotationTools::of(Marks::arrow()), {10, 10}, {47, 23}, false, {47, 23}},
        GeometryCase{
            "arrow near horizontal", AnnotationTools::of(Marks::arrow()), {10, 10}, {50, 14}, true, {50.199, 10}},
        GeometryCase{
            "line near vertical up", AnnotationTools::of(Marks::line()), {10, 100}, {13, 40}, true, {10, 39.925}},
        GeometryCase{"line on the diagonal", AnnotationTools::of(Marks::line()), {0, 0}, {30, 26}, true, {30, 30}},
        GeometryCase{
            "arrow on the other diagonal", AnnotationTools::of(Marks::arrow()), {50, 50}, {20, 78}, true, {20, 80}},
        GeometryCase{"free rectangle", AnnotationTools::of(Marks::rectangle()), {5, 5}, {25, 45}, false, {25, 45}},
        GeometryCase{"square", AnnotationTools::of(Marks::rectangle()), {5, 5}, {25, 45}, true, {45, 45}},
        GeometryCase{"square up and left", AnnotationTools::of(Marks::rectangle()), {50, 50}, {40, 20}, true, {20, 20}},
        GeometryCase{"circle", AnnotationTools::of(Marks::ellipse()), {0, 0}, {-12, 7}, true, {-12, 12}},
        GeometryCase{"square redact", AnnotationTools::of(Marks::redact()), {0, 0}, {30, 10}, true, {30, 30}},
        GeometryCase{"square crop", AnnotationTool::crop(), {0, 0}, {8, 20}, true, {20, 20}},
        GeometryCase{"straight pen stroke", AnnotationTools::of(Marks::pen()), {3, 3}, {9, 40}, true, {9, 40}}),
    [](const testing::TestParamInfo<GeometryCase> &param) {
      // Test names may hold only letters, digits and underscores, so the spaces are replaced. The
      // names must also stay unique within the table.
      std::string name = param.param.name;
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

TEST(ToolGeometry, PenKeepsEveryPointAndTextAndStepsTakeOne) {
  const std::vector<QPointF> stroke{{0, 0}, {1, 2}, {3, 3}, {8, 1}};
  EXPECT_EQ(AnnotationTools::shapePoints(AnnotationTools::of(Marks::pen()), stroke, false), stroke);
  // With Shift a freehand stroke shrinks to its first and last points, a straight line, while text
  // and steps use the first point alone.
  EXPECT_EQ(AnnotationTools::shapePoints(AnnotationTools::of(Marks::highlighter()), stroke, true),
            (std::vector<QPointF>{{0, 0}, {8, 1}}));
  EXPECT_EQ(AnnotationTools::shapePoints(AnnotationTools::of(Marks::text()), stroke, false),
            (std::vector<QPointF>{{0, 0}}));
  EXPECT_EQ(AnnotationTools::shapePoints(AnnotationTools::of(Marks::step()), stroke, true),
            (std::vector<QPointF>{{0, 0}}));
}

TEST(ToolKeys, EachToolHasItsOwnLetter) {
  std::set<QChar> letters;
  for (const AnnotationTool &tool : AnnotationTools::all()) {
    const QChar letter = tool.key();
    // insert() reports false for a letter already in the set, so two tools sharing a key fail
    // here.
    EXPECT_TRUE(letters.insert(letter).second);
    EXPECT_EQ(AnnotationTools::forKey(letter.toLower()), tool);
  }
  QString all;
  for (const QChar letter : letters) {
    all.append(letter);
  }
  // The set is sorted, so the letters come out in alphabetical order whatever order the tools are
  // listed in. A new tool or a changed key has to be entered here as well.
  EXPECT_EQ(all, QStringLiteral("ABCDEFGHKLMNOPQRSTUVX"));
  EXPECT_FALSE(AnnotationTools::forKey(QLatin1Char('Z')));
}

} // namespace
