// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotate/AnnotationCodec.h"
#include "annotate/AnnotationDocument.h"
#include "annotate/AnnotationPainter.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPainter>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Documents and stored states are both tied to this size: decoding is given the same one the
// document was made with.
constexpr QSize pictureSize(400, 300);

// A picture of vertical stripes, so an enlargement shows where it was taken.
QImage stripes() {
  QImage image(pictureSize, QImage::Format_RGB32);
  for (int x = 0; x < image.width(); ++x) {
    // Each stripe is four pixels wide: x from 0 to 3 is light, 4 to 7 dark, and the pattern
    // repeats every eight pixels.
    const QRgb colour = (x / 4) % 2 ? qRgb(30, 30, 30) : qRgb(230, 230, 230);
    for (int y = 0; y < image.height(); ++y) {
      image.setPixel(x, y, colour);
    }
  }
  return image;
}

// One row of the table the parameterised tests run over. The points are in picture pixels, and
// what each point means depends on the kind.
struct KindCase {
  const char *name;
  // Held by reference, and marks made from the row point to the same object, so the kind must
  // outlive both the row and its marks.
  const MarkKind &kind;
  std::vector<QPointF> points;
  QPointF picks;  // a press here selects it
  QPointF misses; // and here not
  const char *text = "";
};

// The colour matches neither grey of the stripes, so solid paint shows as a change on light and
// dark pixels alike. Width and effects stay at their defaults unless a test sets them.
Annotation markOf(const KindCase &c) {
  Annotation mark;
  mark.kind = &c.kind;
  mark.points = c.points;
  mark.color = QColor(0x1E, 0x7B, 0xF0);
  mark.text = QString::fromUtf8(c.text);
  return mark;
}

class EachNewKind : public testing::TestWithParam<KindCase> {};

// Which pixels of `picture` the mark changed when drawn over it.
QRect changedBy(const Annotation &mark, const QImage &picture) {
  // The mark goes through a document because the paint context is looked up by the id the document
  // gives it.
  AnnotationDocument document(picture.size());
  document.add(mark);
  QImage drawn = picture.copy();
  {
    // The inner block ends the painter before the pixels are read, so all drawing has reached the
    // image.
    QPainter painter(&drawn);
    for (const Annotation &object : document.objects()) {
      AnnotationPainter::paint(painter, object, document.paintContext(object.id, picture));
    }
  }
  // Starts empty and grows by each differing pixel into the smallest rectangle around them all.
  // Unchanged pixels inside it are not told apart.
  QRect changed;
  for (int y = 0; y < drawn.height(); ++y) {
    for (int x = 0; x < drawn.width(); ++x) {
      if (drawn.pixel(x, y) != picture.pixel(x, y)) {
        changed = changed.united(QRect(x, y, 1, 1));
      }
    }
  }
  return changed;
}

// Bounds smaller than the paint would leave remains behind when only the bounds are redrawn, so
// every changed pixel has to lie within them.
TEST_P(EachNewKind, PaintsWithinItsBoundsAndIsPickedWhereItShows) {
  const Annotation mark = markOf(GetParam());
  const QRect changed = changedBy(mark, stripes());
  // Stops here if nothing was painted, so that case is not mistaken for paint outside the bounds.
  ASSERT_FALSE(changed.isEmpty());
  // Rounds outwards, so a pixel the bounds cover only in part counts as inside.
  const QRect bounds = mark.paintedBounds().toAlignedRect();
  EXPECT_TRUE(bounds.contains(changed)) << bounds.x() << "," << bounds.y() << " " << bounds.width() << "x"
                                        << bounds.height() << " holds no " << changed.x() << "," << changed.y() << " "
                                        << changed.width() << "x" << changed.height();
  EXPECT_TRUE(mark.contains(GetParam().picks, 1));
  EXPECT_FALSE(mark.contains(GetParam().misses, 1));
}

// Compares whole states after a round trip through the codec, so a field that takes part in the
// comparison but is not stored shows up once its value differs from the default.
TEST_P(EachNewKind, IsStoredAndReadBackExactly) {
  AnnotationDocument document(pictureSize);
  Annotation mark = markOf(GetParam());
  mark.width = 8;
  document.add(mark);
  const std::optional<AnnotationDocument::State> read =
      AnnotationCodec::decode(AnnotationCodec::encode(document.state()), pictureSize);
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, document.state());
}

// Adding, moving and resizing each record one step. The undos walk back through them in reverse:
// from the resized mark to moved, then to placed, then to an empty document.
TEST_P(EachNewKind, MovesAndResizesAsOneUndoableStepEach) {
  AnnotationDocument document(pictureSize);
  const int id = document.add(markOf(GetParam()));
  const AnnotationDocument::State placed = document.state();
  document.move(id, {7, -3});
  EXPECT_EQ(document.find(id)->points.front(), GetParam().points.front() + QPointF(7, -3));
  const AnnotationDocument::State moved = document.state();
  // This reference points into the document, so it is not used again after replace; the checks
  // below compare states instead.
  const Annotation &object = *document.find(id);
  // A kind without handles skips the resize and its undo together, so both paths arrive at the
  // next check in the moved state.
  if (!object.kind->handles(object).empty()) {
    // No row has a point at (5, 5), so dragging the first handle there must change the state.
    document.replace(object.kind->withHandleAt(object, 0, QPointF(5, 5), false));
    EXPECT_NE(document.state(), moved);
    document.undo();
  }
  EXPECT_EQ(document.state(), moved);
  document.undo();
  EXPECT_EQ(document.state(), placed);
  document.undo();
  EXPECT_TRUE(document.objects().empty());
}

// The points to pick and miss are chosen by shape. (53, 53) lies in the ellipse's box but outside
// its curve: 47/50 squared plus 32/35 squared is about 1.7, more than 1. The spotlight is picked
// on its left edge at (100, 150) but not in the middle, which leaves the marks it surrounds within
// reach.
INSTANTIATE_TEST_SUITE_P(
    Kinds, EachNewKind,
    testing::Values(
        KindCase{"filled rectangle", Marks::filledRectangle(), {{50, 50}, {150, 120}}, {100, 90}, {160, 90}},
        KindCase{"filled ellipse", Marks::filledEllipse(), {{50, 50}, {150, 120}}, {100, 85}, {53, 53}},
        KindCase{"double arrow", Marks::doubleArrow(), {{50, 50}, {250, 50}}, {52, 50}, {150, 80}},
        KindCase{"callout", Marks::callout(), {{40, 200}, {150, 60}}, {60, 188}, {300, 250}, "Look here"},
        KindCase{"numbered pointer", Marks::numberPointer(), {{40, 200}, {150, 60}}, {150, 60}, {300, 250}},
        KindCase{"magnifier", Marks::magnifier(), {{60, 60}, {250, 180}}, {250, 180}, {150, 60}},
        KindCase{"square magnifier", Marks::squareMagnifier(), {{60, 60}, {250, 180}}, {180, 110}, {150, 60}},
        KindCase{"spotlight", Marks::spotlight(), {{100, 100}, {200, 200}}, {100, 150}, {150, 150}}),
    [](const testing::TestParamInfo<KindCase> &param) {
      // Test names may hold only letters, digits and underscores, so "filled rectangle" becomes
      // "filled_rectangle". Row names must stay distinct after this.
      std::string name = param.param.name;
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

TEST(Magnifier, ShowsTheSpotTwiceAsLarge) {
  const QImage picture = stripes();
  Annotation lens;
  lens.kind = &Marks::squareMagnifier();
  lens.width = 2; // a lens of 50 pixels around its centre, a spot of 25
  // The first point is the middle of the spot, the second the middle of the lens.
  lens.points = {{100, 100}, {300, 150}};
  AnnotationDocument document(picture.size());
  document.add(lens);
  QImage drawn = picture.copy();
  {
    QPainter painter(&drawn);
    AnnotationPainter::paint(painter, document.objects().front(), document.paintContext(1, picture));
  }
  // The stripes are four pixels wide in the picture and eight in the lens.
  int changes = 0;
  // The row runs through the middle of the lens, from 39 pixels left of its centre to 39 right,
  // well short of the edges at 50, so the border adds no changes.
  for (int x = 261; x < 339; ++x) {
    changes += drawn.pixel(x, 150) != drawn.pixel(x + 1, 150);
  }
  // 78 neighbouring pairs with a change every eight pixels give 9.75. Without enlargement there
  // would be about 19.5, and blended stripe edges would also raise the count.
  EXPECT_NEAR(changes, 78 / 8.0, 1);
}

// The spotlights have to work together: if each one dimmed all that lies outside its own box, the
// second would darken the first one's box and the other way round.
TEST(Spotlight, DimsEverythingButEverySpotlightsBox) {
  const QImage picture = stripes();
  AnnotationDocument document(picture.size());
  for (const QRectF &box : {QRectF(10, 10, 50, 50), QRectF(200, 100, 60, 60)}) {
    Annotation spot;
    spot.kind = &Marks::spotlight();
    spot.color = Qt::black;
    spot.points = {box.topLeft(), box.bottomRight()};
    document.add(spot);
  }
  QImage drawn = picture.copy();
  {
    QPainter painter(&drawn);
    for (const Annotation &object : document.objects()) {
      MarkPaintContext context = document.paintContext(object.id, picture);
      // The visible area is set to the whole picture, so the dimming has to reach a point far from
      // both boxes.
      context.visible = QRectF(picture.rect());
      AnnotationPainter::paint(painter, object, context);
    }
  }
  for (const QPoint &lit : {QPoint(30, 30), QPoint(230, 130)}) {
    EXPECT_EQ(drawn.pixel(lit), picture.pixel(lit));
  }
  const QPoint dark(120, 250);
  // The point lies on a light stripe, as 120 / 4 is even, so its grey is 230 and the dimmed value
  // must be at most 115.
  EXPECT_LT(qGray(drawn.pixel(dark)), qGray(picture.pixel(dark)) / 2 + 1);
}

// The number follows from the order of the marks and is not fixed when one is added. With the
// first of three removed, the pointer goes from 2 to 1 and the last step from 3 to 2.
TEST(NumberedMarks, StepsAndPointersShareOneCount) {
  AnnotationDocument document(pictureSize);
  Annotation step;
  step.kind = &Marks::step();
  step.points = {{10, 10}};
  Annotation pointer;
  pointer.kind = &Marks::numberPointer();
  pointer.points = {{10, 10}, {50, 50}};
  const int first = document.add(step);
  const int second = document.add(pointer);
  const int third = document.add(step);
  EXPECT_EQ(document.stepNumber(second), 2);
  document.remove(first);
  EXPECT_EQ(document.stepNumber(second), 1);
  EXPECT_EQ(document.stepNumber(third), 2);
}

TEST(MarkEffects, AHalfOpaqueShadowedBoxBlendsCastsItsShadowWithinItsBoundsAndIsStored) {
  QImage white(pictureSize, QImage::Format_RGB32);
  white.fill(Qt::white);
  Annotation box;
  box.kind = &Marks::filledRectangle();
  box.color = Qt::black;
  box.points = {{100, 100}, {200, 160}};
  box.opacity = 0.5;
  box.shadow = true;
  const QRect changed = changedBy(box, white);
  EXPECT_TRUE(box.paintedBounds().toAlignedRect().contains(changed));
  // The box ends at 200; the margin of 2 keeps a soft edge of the box itself from passing as its
  // shadow.
  EXPECT_GT(changed.right(), 200 + 2) << "the shadow falls to the right";
  QImage drawn = white.copy();
  {
    QPainter painter(&drawn);
    // Painted without a document, with a default context: this kind needs nothing from the picture
    // or from other marks.
    AnnotationPainter::paint(painter, box, MarkPaintContext{});
  }
  // Black at half opacity over white gives about 128. The wide tolerance leaves room for a shadow
  // showing through the box.
  EXPECT_NEAR(qGray(drawn.pixel(150, 110)), 128, 40) << "half opaque";
  EXPECT_LT(qGray(drawn.pixel(203, 130)), 250) << "in the shadow";
  EXPECT_EQ(drawn.pixel(90, 90), qRgb(255, 255, 255)) << "no shadow up and left";

  AnnotationDocument document(pictureSize);
  document.add(box);
  const QJsonObject stored = AnnotationCodec::encode(document.state());
  EXPECT_EQ(AnnotationCodec::decode(stored, pictureSize), document.state());
  // Full opacity and no shadow are the plain state, and the check below expects the opacity to be
  // left out of the stored mark then, so a reader must take a missing one as 1.
  document.setEffects(1, 1, false);
  const QJsonObject plain = AnnotationCodec::encode(document.state());
  EXPECT_FALSE(plain.value(QStringLiteral("marks")).toArray().at(0).toObject().contains(QStringLiteral("opacity")));
  // Changing the effects is one undoable step, so a single undo brings the half opacity back.
  document.undo();
  EXPECT_EQ(document.objects().front().opacity, 0.5);
}

} // namespace
