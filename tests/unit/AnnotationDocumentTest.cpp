// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotate/AnnotationDocument.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Leaves the id at its default. The document numbers marks as they are added, from 1, and the
// tests below address them by those ids.
Annotation mark(const MarkKind *kind, std::vector<QPointF> points) {
  Annotation annotation;
  annotation.kind = kind;
  annotation.points = std::move(points);
  return annotation;
}

// Two opposite corners of a box 20 wide and 10 high: box(10, 10) reaches to (30, 20).
Annotation box(double x, double y) {
  return mark(&Marks::rectangle(), {{x, y}, {x + 20, y + 10}});
}

Annotation step(double x, double y) {
  return mark(&Marks::step(), {{x, y}});
}

// Ids in stacking order, bottom first, which differs from the order of adding once a mark is
// brought forward.
std::vector<int> idsOf(const AnnotationDocument &document) {
  std::vector<int> ids;
  for (const Annotation &object : document.objects()) {
    ids.push_back(object.id);
  }
  return ids;
}

// One edit, as the editor makes it, on a document that holds marks 1 (box), 2 (step), 3 (step).
struct EditCase {
  const char *name;
  // Must change the state and count as exactly one undo step, since the test undoes and redoes a
  // fixed number of times.
  std::function<void(AnnotationDocument &)> edit;
};

class UndoRedo : public testing::TestWithParam<EditCase> {};

// Takes the edit back and forth once, then walks the whole history down to the empty document and
// up again. The whole state is compared after each redo, so a redo has to restore everything the
// edit changed.
TEST_P(UndoRedo, EveryChangeUndoesAndRedoesExactly) {
  AnnotationDocument document(QSize(200, 100));
  document.add(box(10, 10));
  document.add(step(50, 50));
  document.add(step(80, 50));
  const AnnotationDocument::State before = document.state();
  GetParam().edit(document);
  const AnnotationDocument::State after = document.state();
  // An edit that changed nothing would make the comparisons below meaningless.
  ASSERT_NE(after, before);
  EXPECT_TRUE(document.isModified());
  document.undo();
  EXPECT_EQ(document.state().objects, before.objects);
  EXPECT_EQ(document.state().crop, before.crop);
  document.redo();
  EXPECT_EQ(document.state(), after);
  // The first of these four takes back the redone edit, the other three the additions made before
  // it.
  document.undo();
  document.undo(); // the three additions go too, one at a time
  document.undo();
  document.undo();
  EXPECT_TRUE(document.objects().empty());
  EXPECT_FALSE(document.canUndo());
  // Three additions and the edit. An edit that took two steps would still leave something to redo
  // here.
  for (int i = 0; i < 4; ++i) {
    document.redo();
  }
  EXPECT_EQ(document.state(), after);
  EXPECT_FALSE(document.canRedo());
}

INSTANTIATE_TEST_SUITE_P(Edits, UndoRedo,
                         testing::Values(EditCase{"add", [](AnnotationDocument &d) { d.add(box(0, 0)); }},
                                         EditCase{"remove", [](AnnotationDocument &d) { d.remove(2); }},
                                         EditCase{"move",
                                                  [](AnnotationDocument &d) {
                                                    // The first argument is the mark's id, the second an
                                                    // offset, not a new position.
                                                    d.move(1, {5, -3});
                                                  }},
                                         EditCase{"restyle", [](AnnotationDocument &d) { d.restyle(1, Qt::blue, 9); }},
                                         EditCase{"text",
                                                  [](AnnotationDocument &d) {
                                                    // Adding the mark and setting its text are two
                                                    // changes. Grouped, they form one step; otherwise
                                                    // the first undo would take back the text alone and
                                                    // leave an empty mark.
                                                    d.beginChange();
                                                    const int id = d.add(mark(&Marks::text(), {{1, 1}}));
                                                    d.setText(id, QStringLiteral("two\nlines"));
                                                    d.commitChange();
                                                  }},
                                         EditCase{"bring forward", [](AnnotationDocument &d) { d.bringForward(1); }},
                                         EditCase{"crop",
                                                  [](AnnotationDocument &d) { d.setCrop(QRect(10, 10, 50, 40)); }},
                                         EditCase{"drag",
                                                  [](AnnotationDocument &d) {
                                                    // Five small moves, as pointer events would bring
                                                    // them, shift mark 3 by (5, 5) in total and must be
                                                    // undone together.
                                                    d.beginChange();
                                                    for (int i = 0; i < 5; ++i) {
                                                      d.move(3, {1, 1});
                                                    }
                                                    d.commitChange();
                                                  }},
                                         EditCase{"add several",
                                                  [](AnnotationDocument &d) {
                                                    // Both boxes have to go with a single undo.
                                                    d.addAll({box(1, 1), box(2, 2)});
                                                  }},
                                         EditCase{"clear", [](AnnotationDocument &d) { d.clear(); }}),
                         [](const testing::TestParamInfo<EditCase> &param) {
                           std::string name = param.param.name;
                           std::replace(name.begin(), name.end(), ' ', '_');
                           return name;
                         });

// Undoing the second box leaves one change to redo, and adding a step must discard it. The step
// gets id 2, which the undone box had, so the ids alone would not tell the two apart; the kind of
// the last mark does.
TEST(AnnotationDocument, ANewChangeDropsTheRedoneFuture) {
  AnnotationDocument document(QSize(100, 100));
  document.add(box(0, 0));
  document.add(box(10, 10));
  document.undo();
  EXPECT_TRUE(document.canRedo());
  document.add(step(5, 5));
  EXPECT_FALSE(document.canRedo());
  EXPECT_EQ(idsOf(document), (std::vector<int>{1, 2}));
  EXPECT_EQ(document.objects().back().kind, &Marks::step());
}

// Each addition is a step of its own, and undoing all 500 leads back to the state the document
// started with, which counts as unmodified.
TEST(AnnotationDocument, UndoIsUnlimited) {
  AnnotationDocument document(QSize(100, 100));
  for (int i = 0; i < 500; ++i) {
    // The remainder keeps x at 79 or less, so each box ends by 99, inside the picture of 100.
    document.add(box(i % 80, 0));
  }
  int undone = 0;
  while (document.canUndo()) {
    document.undo();
    ++undone;
  }
  EXPECT_EQ(undone, 500);
  EXPECT_FALSE(document.isModified());
}

// Cancelling has to restore the state and also leave nothing in the history: the next undo must
// remove the box itself, not use itself up on the abandoned move.
TEST(AnnotationDocument, ACancelledDragLeavesNoStep) {
  AnnotationDocument document(QSize(100, 100));
  document.add(box(0, 0));
  const AnnotationDocument::State before = document.state();
  document.beginChange();
  document.move(1, {30, 30});
  document.cancelChange();
  EXPECT_EQ(document.state(), before);
  document.undo();
  EXPECT_TRUE(document.objects().empty());
}

struct StepCase {
  const char *name;
  // Works on ids, not on step numbers: the steps have ids 1, 3, 4 and 5, as the box between them
  // takes id 2.
  std::function<void(AnnotationDocument &)> edit;
  std::vector<int> numbers; // of the remaining steps, bottom first
};

class StepNumbers : public testing::TestWithParam<StepCase> {};

// Step numbers count just the steps, in the order they were placed, and close up when one is
// removed. The numbers are gathered in stacking order, so a mark brought forward shows up as
// numbers out of sequence: raising id 3 above id 4 gives 1, 3, 2, 4.
TEST_P(StepNumbers, FollowTheOrderOfPlacement) {
  AnnotationDocument document(QSize(300, 100));
  document.add(step(10, 10)); // 1
  document.add(box(0, 0));    // 2
  document.add(step(20, 10)); // 3
  document.add(step(30, 10)); // 4
  document.add(step(40, 10)); // 5
  GetParam().edit(document);
  std::vector<int> numbers;
  for (const Annotation &object : document.objects()) {
    if (object.kind == &Marks::step()) {
      numbers.push_back(document.stepNumber(object.id));
    }
  }
  EXPECT_EQ(numbers, GetParam().numbers);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StepNumbers,
    testing::Values(
        StepCase{"as placed", [](AnnotationDocument &) {}, {1, 2, 3, 4}},
        StepCase{"first removed", [](AnnotationDocument &d) { d.remove(1); }, {1, 2, 3}},
        StepCase{"middle removed", [](AnnotationDocument &d) { d.remove(4); }, {1, 2, 3}},
        StepCase{"removed and undone",
                 [](AnnotationDocument &d) {
                   // Undo must put the step back in its old place, not on top, or the numbers
                   // would come out in another order.
                   d.remove(3);
                   d.undo();
                 },
                 {1, 2, 3, 4}},
        StepCase{"brought forward keeps its number", [](AnnotationDocument &d) { d.bringForward(3); }, {1, 3, 2, 4}},
        StepCase{"a new one after a removal",
                 [](AnnotationDocument &d) {
                   // Ids 1, 4 and 5 remain and become 1, 2 and 3, so the new step is number 4.
                   d.remove(3);
                   d.add(step(60, 60));
                 },
                 {1, 2, 3, 4}}),
    [](const testing::TestParamInfo<StepCase> &param) {
      std::string name = param.param.name;
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

// The second argument of hit is how far from a mark's drawn parts a point may lie and still count.
TEST(AnnotationDocument, HitPicksTheTopmostMarkUnderThePointer) {
  AnnotationDocument document(QSize(200, 200));
  document.add(mark(&Marks::redact(), {{0, 0}, {100, 100}}));
  document.add(mark(&Marks::line(), {{0, 50}, {100, 50}}));
  document.add(box(60, 10)); // outline only: its inside is not it
  // One unit off the line at y 50, within the tolerance of 2, and the line lies above the
  // redaction.
  EXPECT_EQ(document.hit({50, 51}, 2), 2);
  // Inside the box but 5 from its nearest edge, so the hit falls through to the redaction beneath.
  EXPECT_EQ(document.hit({70, 15}, 2), 1);
  EXPECT_EQ(document.hit({60, 15}, 2), 3);
  EXPECT_EQ(document.hit({150, 150}, 2), std::nullopt);
  // Each call raises the mark by one place: first past the line, then past the box. The redaction
  // then covers the line and wins at the same point as before.
  document.bringForward(1);
  document.bringForward(1);
  EXPECT_EQ(document.hit({50, 51}, 2), 1);
}

// A crop from y -10 with height 50 ends at 40, so the part inside the picture is 40 high. One that
// covers the whole picture is stored as no crop.
TEST(AnnotationDocument, CropIsClippedToThePictureAndTheWholePictureMeansNone) {
  AnnotationDocument document(QSize(100, 50));
  document.setCrop(QRect(20, -10, 60, 50));
  EXPECT_EQ(document.crop(), QRect(20, 0, 60, 40));
  document.setCrop(QRect(-5, -5, 200, 200));
  EXPECT_EQ(document.crop(), std::nullopt);
}

// Each change reports one area, large enough to cover the mark yet close to it. The upper limits
// leave room for the outline's width but would catch a repaint of the whole picture, 400 wide.
TEST(AnnotationDocument, ChangesReportTheAreaToRepaint) {
  AnnotationDocument document(QSize(400, 400));
  std::vector<QRectF> damage;
  document.onChanged = [&damage](const QRectF &area) { damage.push_back(area); };
  document.add(box(100, 100));
  document.move(1, {50, 0});
  // Exactly one report per change; the checks below index both.
  ASSERT_EQ(damage.size(), 2U);
  EXPECT_TRUE(damage[0].contains(QRectF(100, 100, 20, 10)));
  EXPECT_LT(damage[0].width(), 40);
  // The box moves from x 100 to 150, so one area over both places spans 100 to 170.
  EXPECT_TRUE(damage[1].contains(QRectF(100, 100, 70, 10))); // old and new place
  EXPECT_LT(damage[1].width(), 90);
}

// Being modified depends on where the document stands against the saved state, not on whether
// edits were made since: undoing back to that state clears it.
TEST(AnnotationDocument, SavedStateIsNotModified) {
  AnnotationDocument document(QSize(100, 100));
  document.add(box(0, 0));
  document.markSaved();
  EXPECT_FALSE(document.isModified());
  document.move(1, {1, 1});
  EXPECT_TRUE(document.isModified());
  document.undo();
  EXPECT_FALSE(document.isModified());
}

} // namespace
