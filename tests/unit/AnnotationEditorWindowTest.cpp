// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotate/AnnotationEditorWindow.h"
#include "annotate/AnnotationCanvas.h"
#include "annotate/EditStore.h"
#include "fake/FakeDesktop.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QPointer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// An editor over the fake desktop, its picture a white 320 × 200 capture with a grey line.
class EditorTest : public testing::Test {
protected:
  FakeDesktop fake;
  QTemporaryDir temp;
  // The store's initialiser reads both members above it, so it has to stay declared after them.
  // Destruction runs in reverse order, which means the store goes before its temporary folder is
  // removed.
  EditStore store{temp.filePath(QStringLiteral("edits")), fake.pictureDecoder};
  QString path = QStringLiteral("/home/user/Pictures/Vistel/shot.png");
  // A QPointer turns null by itself once the window is destroyed, so a test may delete or close
  // the window and the delete in TearDown() then does nothing.
  QPointer<AnnotationEditorWindow> window;

  void SetUp() override { open(path); }
  void TearDown() override { delete window.data(); }

  // The picture is handed over in memory, so no file exists at the path: fake.workspace.written
  // gains an entry for it only when a save succeeds. The QPointer is merely overwritten here, so a
  // test that opens a second window has to delete the first one itself.
  void open(const QString &file) {
    QImage picture(320, 200, QImage::Format_RGB32);
    picture.fill(Qt::white);
    AnnotationEditorWindow::Opened opened;
    opened.path = file;
    opened.picture = picture;
    window = new AnnotationEditorWindow({fake.queue, fake.preferences, fake.clipboard, fake.vision, fake.imageEncoder,
                                         fake.workspace, fake.surfaces, store,
                                         [] { return QStringLiteral("/home/user/Pictures/Vistel"); }},
                                        opened);
    // The member is read anew at each question, so a test can change closeAnswer after the window
    // is open and the next close gets the new answer.
    window->askToSave = [this] { return closeAnswer; };
    window->resize(900, 400);
    window->show();
    QApplication::setActiveWindow(window); // shortcuts reach the active window only
    // At a device pixel ratio of 1 this maps one picture pixel to one widget pixel, so the
    // rounding in onCanvas() does not shift the ends of a drag. Tests that compare mark points
    // exactly, such as (40, 40), depend on it.
    window->canvas().zoomToActualPixels();
  }

  QPoint onCanvas(QPointF picturePoint) { return window->canvas().toWidget(picturePoint).toPoint(); }
  // Takes both ends in picture coordinates and stops halfway, so the canvas sees real movement
  // between press and release: (40, 40) to (140, 100) passes through (90, 70). The modifiers go
  // with the press and the release, not with the two moves.
  void drag(QPointF from, QPointF to, Qt::KeyboardModifiers modifiers = {}) {
    AnnotationCanvas &canvas = window->canvas();
    QTest::mousePress(&canvas, Qt::LeftButton, modifiers, onCanvas(from));
    QTest::mouseMove(&canvas, onCanvas((from + to) / 2));
    QTest::mouseMove(&canvas, onCanvas(to));
    QTest::mouseRelease(&canvas, Qt::LeftButton, modifiers, onCanvas(to));
  }
  // Needs a successful save under the current path first, since it looks the bytes up by that key.
  // QImage equality also depends on the pixel format, hence the conversion to the format the tests
  // compare in.
  QImage savedPicture() const {
    return QImage::fromData(fake.workspace.written.at(path)).convertToFormat(QImage::Format_RGB32);
  }

  // With cancel as the default, closing a modified window leaves it open unless the test has
  // chosen another answer.
  AnnotationEditorWindow::CloseAnswer closeAnswer = AnnotationEditorWindow::CloseAnswer::cancel;
};

TEST_F(EditorTest, EveryToolFitsAWindowOfASmallScreen) {
  EXPECT_LE(window->minimumSizeHint().width(), 1024);
  for (const AnnotationTool &tool : AnnotationTools::all()) {
    // Buttons are found by object name, "tool-" followed by the tool's name, so renaming either
    // side makes this lookup return null.
    const auto *button = window->findChild<QToolButton *>(QStringLiteral("tool-") + tool.name());
    ASSERT_NE(button, nullptr) << tool.name().toStdString();
    EXPECT_TRUE(button->toolTip().contains(QString(tool.key()))) << tool.name().toStdString();
  }
}

TEST_F(EditorTest, ToolKeysDrawAndSaveWritesTheFlattenedPictureOverItsFile) {
  QTest::keyClick(window, Qt::Key_R);
  EXPECT_EQ(window->canvas().tool(), AnnotationTools::of(Marks::rectangle()));
  // The box spans x 40 to 140 and y 40 to 100. Pixel (40, 70) therefore lies on its left edge and
  // (90, 70) in its middle, which must stay white because a rectangle is only outlined.
  drag({40, 40}, {140, 100});
  QTest::keyClick(window, Qt::Key_X);
  // This area spans x 200 to 260 and y 50 to 90, so the pixel checked below, (230, 70), is its
  // centre.
  drag({200, 50}, {260, 90});
  ASSERT_EQ(window->document().objects().size(), 2U);
  EXPECT_TRUE(window->isWindowModified());
  ASSERT_TRUE(window->save());
  const QImage saved = savedPicture();
  ASSERT_EQ(saved.size(), QSize(320, 200));
  EXPECT_EQ(saved.pixel(40, 70), ToolStyles::palette()[0].rgb()) << "the box's left edge";
  EXPECT_EQ(saved.pixel(90, 70), qRgb(255, 255, 255)) << "inside the box";
  EXPECT_EQ(saved.pixel(230, 70), qRgb(0, 0, 0)) << "the redact box";
  EXPECT_FALSE(window->document().isModified());
  // The store finds its entry from the bytes that were written, so the lookup uses the saved
  // file's contents and not the picture in memory.
  EXPECT_TRUE(QFileInfo::exists(store.entryFolder(fake.workspace.written.at(path)) + QStringLiteral("/edits.json")));
}

TEST_F(EditorTest, BlurHidesAnAreaAndStaysAMarkAfterSaving) {
  const auto buttons = window->findChildren<QToolButton *>();
  EXPECT_TRUE(std::any_of(buttons.begin(), buttons.end(),
                          [](const QToolButton *b) { return b->toolTip() == QStringLiteral("Blur (U)"); }));
  QTest::keyClick(window, Qt::Key_U);
  EXPECT_EQ(window->canvas().tool(), AnnotationTools::of(Marks::blur()));
  drag({100, 50}, {220, 120});
  ASSERT_EQ(window->document().objects().size(), 1U);
  EXPECT_EQ(window->document().objects().front().kind, &Marks::blur());
  QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(window->document().objects().empty());
  QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_EQ(window->document().objects().size(), 1U);
  // Taken by value after the redo, so that it can be compared with what the store kept, whatever
  // the save does to the document's own list.
  const Annotation blur = window->document().objects().front();
  ASSERT_TRUE(window->save());
  const QImage saved = savedPicture();
  // The sheet has the size of the dragged area: 220 - 100 = 120 wide and 120 - 50 = 70 high.
  // Blurring plain white would give plain white again, so only added noise can make the two
  // differ.
  QImage paper(120, 70, QImage::Format_RGB32);
  paper.fill(Qt::white);
  EXPECT_NE(saved.copy(100, 50, 120, 70), paper) << "the noise shows";
  EXPECT_EQ(saved.pixel(240, 130), qRgb(255, 255, 255)) << "outside the area";
  // The lookup takes the path together with the saved bytes, and its notice explains a missing
  // entry when the assertion fails.
  const EditStore::Lookup kept = store.find(path, fake.workspace.written.at(path));
  ASSERT_TRUE(kept.entry) << kept.notice.toStdString();
  EXPECT_EQ(kept.entry->state.objects, std::vector<Annotation>{blur}) << "it opens again as a mark";
}

// Both redo shortcuts are covered: the first undo is taken back with Ctrl+Shift+Z, the second with
// Ctrl+Y, and each time the count returns from one arrow to two.
TEST_F(EditorTest, UndoAndRedoKeysWalkTheHistory) {
  QTest::keyClick(window, Qt::Key_A);
  drag({10, 10}, {100, 100});
  drag({10, 150}, {100, 150});
  QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(window->document().objects().size(), 1U);
  QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(window->document().objects().size(), 2U);
  QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
  QTest::keyClick(window, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(window->document().objects().size(), 2U);
}

TEST_F(EditorTest, SelectMoveAndDeleteAMark) {
  QTest::keyClick(window, Qt::Key_L);
  drag({20, 20}, {120, 20});
  QTest::keyClick(window, Qt::Key_V);
  // The press lands on the middle of the line and the drag goes 60 down, so the whole mark moves
  // and its first point changes from (20, 20) to (20, 80).
  drag({70, 20}, {70, 80});
  // This reference points into the document's list and must not be used after the Delete key has
  // removed the mark.
  const Annotation &line = window->document().objects().front();
  EXPECT_EQ(line.points.front(), QPointF(20, 80));
  EXPECT_EQ(window->canvas().selection(), line.id);
  QTest::keyClick(window, Qt::Key_Delete);
  EXPECT_TRUE(window->document().objects().empty());
}

TEST_F(EditorTest, AFullDiskKeepsEveryMarkAndSaysWhy) {
  QTest::keyClick(window, Qt::Key_E);
  drag({40, 40}, {140, 100});
  // Makes writes into the folder that holds the path fail. The save has to report that failure and
  // leave the document modified with its mark, so that the user can try again.
  fake.workspace.fullFolders.insert(QStringLiteral("/home/user/Pictures/Vistel"));
  EXPECT_FALSE(window->save());
  EXPECT_TRUE(window->notice().contains(QStringLiteral("No space left on device")));
  EXPECT_TRUE(window->document().isModified());
  EXPECT_EQ(window->document().objects().size(), 1U);
  EXPECT_EQ(fake.workspace.written.count(path), 0U);
}

TEST_F(EditorTest, ClosingWithUnsavedChangesAsksFirst) {
  QTest::keyClick(window, Qt::Key_N);
  // A single click is enough to leave a mark with this tool, which gives the document an unsaved
  // change for the close question to be about.
  QTest::mouseClick(&window->canvas(), Qt::LeftButton, {}, onCanvas({50, 50}));
  closeAnswer = AnnotationEditorWindow::CloseAnswer::cancel;
  QTest::keyClick(window, Qt::Key_Escape);
  // Checked before the window is used again, because the pointer would be null had Escape
  // destroyed it.
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->isVisible());
  closeAnswer = AnnotationEditorWindow::CloseAnswer::save;
  EXPECT_TRUE(window->close());
  EXPECT_EQ(fake.workspace.written.count(path), 1U);
}

TEST_F(EditorTest, HideSensitiveTextBoxesEachHitAndEachBoxIsRemovable) {
  QTest::keyClick(window, Qt::Key_X, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_EQ(fake.vision.pendingCount(), 1U);
  VisionObservations observations;
  observations.words = {{QStringLiteral("mail"), QRect(10, 10, 30, 12), 0},
                        {QStringLiteral("jane@example.com"), QRect(50, 10, 120, 12), 0},
                        {QStringLiteral("ordinary"), QRect(10, 40, 60, 12), 1}};
  // Recognition is finished by hand and the queue drained before the document is examined. Of the
  // three words only the address counts as sensitive, so exactly one box is expected.
  fake.vision.finish(observations);
  fake.queue.runPending();
  ASSERT_EQ(window->document().objects().size(), 1U);
  const Annotation &box = window->document().objects().front();
  EXPECT_EQ(box.kind, &Marks::redact());
  // The check is containment, not equality, so the box may reach a little past the word. It must
  // still stay clear of the ordinary word that starts at y = 40.
  EXPECT_TRUE(box.spannedRect().contains(QRectF(50, 10, 120, 12)));
  EXPECT_FALSE(box.spannedRect().intersects(QRectF(10, 40, 60, 12)));
  // Selecting by id stands in for a click on the box. Backspace then removes it, as Delete does
  // elsewhere, and the reference is invalid from that point on.
  window->canvas().select(box.id);
  QTest::keyClick(window, Qt::Key_Backspace);
  EXPECT_TRUE(window->document().objects().empty());
}

TEST_F(EditorTest, AnAnswerAfterTheWindowClosedIsDropped) {
  window->hideSensitiveText();
  closeAnswer = AnnotationEditorWindow::CloseAnswer::discard;
  // The recognition request is still pending here. Its answer holds a hit that would add a box to
  // a living window, so the callback must notice that its window is gone.
  delete window.data();
  VisionObservations observations;
  observations.words = {{QStringLiteral("jane@example.com"), QRect(50, 10, 120, 12), 0}};
  fake.vision.finish(observations);
  fake.queue.runPending(); // nothing to crash on
}

TEST_F(EditorTest, APrivateCopyIsSavedOnlyWhereTheUserSays) {
  // open() only replaces the pointer, so the window made by SetUp() has to be destroyed first or
  // it would outlive the test.
  delete window.data();
  path = fake.workspace.temporary + QStringLiteral("/Screenshot.png");
  open(path);
  QString suggested;
  // A path in the temporary folder makes save() ask for a destination. It offers the folder given
  // to the constructor plus the file's own name, and the empty answer stands for a cancelled
  // dialog, so nothing is written.
  window->askSavePath = [&suggested](const QString &offered) {
    suggested = offered;
    return QString();
  };
  QTest::keyClick(window, Qt::Key_R);
  drag({10, 10}, {50, 50});
  EXPECT_FALSE(window->save());
  EXPECT_EQ(suggested, QStringLiteral("/home/user/Pictures/Vistel/Screenshot.png"));
  EXPECT_TRUE(fake.workspace.written.empty());
}

TEST_F(EditorTest, EachToolRemembersItsLastColourAndWidth) {
  QTest::keyClick(window, Qt::Key_A);
  window->setColor(ToolStyles::palette()[4]);
  window->setWidthIndex(2);
  QTest::keyClick(window, Qt::Key_R);
  window->setColor(ToolStyles::palette()[3]);
  // A second ToolStyles over the same preferences sees only what was stored there, which shows
  // that the choices outlive the window. The arrow must keep colour 4 although colour 3 was chosen
  // later, for the rectangle.
  ToolStyles styles(fake.preferences);
  EXPECT_EQ(styles.styleFor(AnnotationTools::of(Marks::arrow())).color, ToolStyles::palette()[4]);
  EXPECT_EQ(styles.styleFor(AnnotationTools::of(Marks::arrow())).widthIndex, 2);
  EXPECT_EQ(styles.styleFor(AnnotationTools::of(Marks::rectangle())).color, ToolStyles::palette()[3]);
  EXPECT_EQ(styles.lastTool(), AnnotationTools::of(Marks::rectangle()));
}

// The canvas shows the capture itself until a mark hides part of it, then its hidden form.
TEST_F(EditorTest, TheCanvasShowsARedactionAsItComesAndGoes) {
  // Renders the canvas and reads one pixel, so the check covers what is painted and not only the
  // document's state. The point (200, 60) lies inside the redaction drawn below and (300, 60)
  // outside it.
  const auto shownAt = [this](QPointF picturePoint) {
    return window->canvas().grab().toImage().pixel(onCanvas(picturePoint));
  };
  QTest::keyClick(window, Qt::Key_A);
  drag({20, 150}, {120, 150});
  EXPECT_EQ(shownAt({200, 60}), qRgb(255, 255, 255)) << "an arrow hides nothing";
  QTest::keyClick(window, Qt::Key_X);
  drag({180, 40}, {260, 90});
  EXPECT_EQ(shownAt({200, 60}), qRgb(0, 0, 0)) << "redacted";
  EXPECT_EQ(shownAt({300, 60}), qRgb(255, 255, 255));
  QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(shownAt({200, 60}), qRgb(255, 255, 255)) << "undone: the capture shows again";
  QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(shownAt({200, 60}), qRgb(0, 0, 0)) << "redone";
}

TEST_F(EditorTest, DraggingOutHandsTheDesktopTheFlattenedPicture) {
  QTest::keyClick(window, Qt::Key_R);
  drag({20, 20}, {120, 80});
  auto *button = window->findChild<QToolButton *>(QStringLiteral("drag-out"));
  ASSERT_NE(button, nullptr);
  // The press alone starts the drag, and the fake records it instead of entering a real drag loop
  // that would block the test.
  QTest::mousePress(button, Qt::LeftButton);
  ASSERT_EQ(fake.surfaces.drags.size(), 1U) << "the desktop runs the drag";
  const FakeSurfaces::Drag &handed = fake.surfaces.drags.front();
  EXPECT_EQ(handed.source, button);
  const QImage dropped =
      QImage::fromData(handed.data->data(QStringLiteral("image/png"))).convertToFormat(QImage::Format_RGB32);
  // PNG is lossless, so the dropped picture can be compared with the flattened one pixel for
  // pixel.
  EXPECT_EQ(dropped, window->flattened().convertToFormat(QImage::Format_RGB32));
  EXPECT_TRUE(handed.data->urls().isEmpty()) << "the file on disk does not show the marks yet";
  EXPECT_FALSE(handed.icon.isNull());
}

// The first save that keeps an original says so, once; "Forget Original" deletes it and keeps
// the picture as saved, its marks now part of it.
TEST_F(EditorTest, TheKeptOriginalIsToldOnceAndCanBeForgotten) {
  QTest::keyClick(window, Qt::Key_R);
  drag({20, 20}, {120, 80});
  ASSERT_TRUE(window->save());
  EXPECT_TRUE(window->notice().contains(QStringLiteral("original is kept privately")))
      << window->notice().toStdString();
  drag({150, 20}, {200, 80});
  ASSERT_TRUE(window->save());
  EXPECT_TRUE(window->notice().startsWith(QStringLiteral("Saved to"))) << "told once";
  // The bytes and the entry's folder are noted while the original is still kept, since both are
  // compared after it has been forgotten.
  const QByteArray saved = fake.workspace.written.at(path);
  const QString entry = store.entryFolder(saved);
  ASSERT_TRUE(QFileInfo::exists(entry));

  QAction *forget = window->findChild<QAction *>(QStringLiteral("forget-original"));
  ASSERT_NE(forget, nullptr) << "in the ⋯ menu";
  forget->trigger();
  EXPECT_FALSE(QFileInfo::exists(entry));
  EXPECT_EQ(fake.workspace.written.at(path), saved) << "the picture stays as saved";
  EXPECT_TRUE(window->document().objects().empty());
  // The document has no marks left, so this can only hold if the two boxes became part of the
  // picture the window now works on.
  EXPECT_EQ(window->flattened().convertToFormat(QImage::Format_RGB32), savedPicture());
  EXPECT_FALSE(window->isWindowModified());
  QTest::keyClick(window, Qt::Key_R);
  drag({20, 120}, {120, 180});
  ASSERT_TRUE(window->save());
  // The next save keeps an original again, but it is the picture as it stood when the first one
  // was forgotten, with both earlier boxes drawn in.
  EXPECT_EQ(store.find(path, fake.workspace.written.at(path)).entry->original.convertToFormat(QImage::Format_RGB32),
            QImage::fromData(saved).convertToFormat(QImage::Format_RGB32))
      << "the forgotten original is never kept again";
}

} // namespace

namespace {

TEST_F(EditorTest, EscapeDropsTheSelectionThenTheToolThenCloses) {
  QTest::keyClick(window, Qt::Key_R);
  drag({40, 40}, {140, 100});
  QTest::keyClick(window, Qt::Key_V);
  // The click is on the box's left edge, x = 40 between y = 40 and y = 100, so it hits the outline
  // itself.
  QTest::mouseClick(&window->canvas(), Qt::LeftButton, {}, onCanvas({40, 70}));
  ASSERT_TRUE(window->canvas().selection());
  QTest::keyClick(window, Qt::Key_Escape);
  EXPECT_FALSE(window->canvas().selection());
  EXPECT_TRUE(window->isVisible());
  QTest::keyClick(window, Qt::Key_A);
  QTest::keyClick(window, Qt::Key_Escape);
  EXPECT_TRUE(window->canvas().tool().isSelect());
  EXPECT_TRUE(window->isVisible());
  closeAnswer = AnnotationEditorWindow::CloseAnswer::discard;
  // Nothing is selected and the select tool is current, so this third Escape closes the window.
  // The unsaved box raises the question, which is answered with discard.
  QTest::keyClick(window, Qt::Key_Escape);
  // Closing may destroy the window or only hide it. The null check has to come first because the
  // second half dereferences the pointer.
  EXPECT_TRUE(window.isNull() || !window->isVisible());
}

TEST_F(EditorTest, RevertAsksAndCanBeUndone) {
  QTest::keyClick(window, Qt::Key_R);
  drag({40, 40}, {140, 100});
  int asked = 0;
  bool answer = false;
  // The lambda counts the questions and reads the answer at call time, so the same hook first
  // refuses and later agrees.
  window->askToRevert = [&] {
    ++asked;
    return answer;
  };
  window->revertToOriginal();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(window->document().objects().size(), 1U) << "refused";
  answer = true;
  window->revertToOriginal();
  EXPECT_TRUE(window->document().objects().empty());
  // The revert is one step in the history, so a single undo brings the box back.
  QTest::keySequence(window, QKeySequence::Undo);
  EXPECT_EQ(window->document().objects().size(), 1U);
}

TEST_F(EditorTest, ZoomKeysShowTheZoomAndScrollBarsWhereThePictureOutgrowsTheView) {
  // Returns the first bar of that orientation that is not a direct child of the canvas, or null if
  // there is none. The cast gives both return statements the same type, which the deduced return
  // type requires.
  const auto bar = [this](Qt::Orientation orientation) {
    for (QScrollBar *found : window->findChildren<QScrollBar *>()) {
      if (found->orientation() == orientation && found->parent() != &window->canvas()) {
        return found;
      }
    }
    return static_cast<QScrollBar *>(nullptr);
  };
  // 100% means one picture pixel per device pixel, so zoom() is multiplied by the ratio before it
  // is compared. On a screen with ratio 2 the canvas zoom at 100% would be 0.5.
  const double ratio = std::max(1.0, window->canvas().devicePixelRatioF());
  EXPECT_EQ(window->zoomText(), QStringLiteral("100%"));
  EXPECT_FALSE(bar(Qt::Horizontal)->isVisible());
  // Even rounds press Plus and odd ones Equal, so both keys are shown to zoom in. Eight steps of
  // 1.25 give about 5.96, displayed as 596%.
  for (int i = 0; i < 8; ++i) {
    QTest::keyClick(window, i % 2 ? Qt::Key_Equal : Qt::Key_Plus, Qt::ControlModifier);
  }
  EXPECT_NEAR(window->canvas().zoom() * ratio, std::pow(1.25, 8), 1e-6);
  EXPECT_EQ(window->zoomText(), QStringLiteral("596%"));
  EXPECT_EQ(window->findChild<QLabel *>(QStringLiteral("zoom"))->text(), window->zoomText());
  ASSERT_TRUE(bar(Qt::Horizontal)->isVisible());
  ASSERT_TRUE(bar(Qt::Vertical)->isVisible());
  // Scrolled fully to the right, the picture's right edge at x = 320 must meet the right edge of
  // the canvas, within one pixel.
  bar(Qt::Horizontal)->setValue(bar(Qt::Horizontal)->maximum());
  EXPECT_NEAR(window->canvas().toWidget({320, 0}).x(), window->canvas().width(), 1);
  QTest::keyClick(window, Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_NEAR(window->canvas().zoom() * ratio, std::pow(1.25, 7), 1e-6);
  QTest::keyClick(window, Qt::Key_1, Qt::ControlModifier);
  EXPECT_EQ(window->zoomText(), QStringLiteral("100%"));
  EXPECT_FALSE(bar(Qt::Horizontal)->isVisible());
}

TEST_F(EditorTest, DuplicateAndNudgeTheSelectedMarkAsUndoableSteps) {
  QTest::keyClick(window, Qt::Key_R);
  drag({40, 40}, {140, 100});
  QTest::keyClick(window, Qt::Key_V);
  QTest::mouseClick(&window->canvas(), Qt::LeftButton, {}, onCanvas({40, 70}));
  QTest::keyClick(window, Qt::Key_D, Qt::ControlModifier);
  ASSERT_EQ(window->document().objects().size(), 2U);
  // A copy by value, because the nudges below change the mark in the document while the id is
  // still needed to find it. The duplicate is placed 10 right and 10 down, from (40, 40) to (50,
  // 50).
  const Annotation copy = window->document().objects().back();
  EXPECT_EQ(window->canvas().selection(), copy.id);
  EXPECT_EQ(copy.points.front(), QPointF(50, 50));
  // A plain arrow key moves by 1 and one with Shift by 10, so (50, 50) becomes (51, 50) and then
  // (51, 60).
  QTest::keyClick(window, Qt::Key_Right);
  QTest::keyClick(window, Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(window->document().find(copy.id)->points.front(), QPointF(51, 60));
  EXPECT_EQ(window->document().objects().front().points.front(), QPointF(40, 40));
  // Each nudge is its own step: two undos return the copy to (50, 50) and the third removes it.
  QTest::keySequence(window, QKeySequence::Undo);
  QTest::keySequence(window, QKeySequence::Undo);
  EXPECT_EQ(window->document().find(copy.id)->points.front(), QPointF(50, 50));
  QTest::keySequence(window, QKeySequence::Undo);
  EXPECT_EQ(window->document().objects().size(), 1U);
}

TEST_F(EditorTest, TurningAndFramingKeysChangeTheSavedPictureAndUndo) {
  QTest::keyClick(window, Qt::Key_R);
  drag({40, 40}, {140, 100});
  QTest::keyClick(window, Qt::Key_R, Qt::ControlModifier);
  EXPECT_EQ(window->document().pictureSize(), QSize(200, 320));
  // The frame adds 32 on each side, so 200 × 320 becomes 264 × 384.
  QTest::keyClick(window, Qt::Key_E, Qt::ControlModifier);
  EXPECT_EQ(window->document().pictureSize(), QSize(264, 384));
  ASSERT_TRUE(window->save());
  const QImage saved = savedPicture();
  EXPECT_EQ(saved.size(), QSize(264, 384));
  EXPECT_EQ(saved.pixel(2, 2), ToolStyles::palette()[0].rgb()) << "the margin in the rectangle tool's colour";
  // The box's left edge at x = 40 of the original is now its top edge at y = 40 + 32.
  EXPECT_EQ(saved.pixel(32 + 200 - 70, 32 + 40), ToolStyles::palette()[0].rgb());
  // Saving does not cut the history: the two undos take back the frame and the turn, and the mark
  // returns to its first coordinates.
  QTest::keySequence(window, QKeySequence::Undo);
  QTest::keySequence(window, QKeySequence::Undo);
  EXPECT_EQ(window->document().pictureSize(), QSize(320, 200));
  EXPECT_EQ(window->document().objects().front().points.front(), QPointF(40, 40));
}

} // namespace
