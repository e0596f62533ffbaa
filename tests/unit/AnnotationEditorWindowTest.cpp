// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotate/AnnotationEditorWindow.h"
#include "annotate/AnnotationCanvas.h"
#include "annotate/EditStore.h"
#include "fake/FakeDesktop.h"

#include <QApplication>
#include <QFileInfo>
#include <QMimeData>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// An editor over the fake desktop, its picture a white 320 × 200 capture with a grey line.
class EditorTest : public testing::Test {
protected:
  FakeDesktop fake;
  QTemporaryDir temp;
  EditStore store{temp.filePath(QStringLiteral("edits")), fake.pictureDecoder};
  QString path = QStringLiteral("/home/user/Pictures/Vistel/shot.png");
  QPointer<AnnotationEditorWindow> window;

  void SetUp() override { open(path); }
  void TearDown() override { delete window.data(); }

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
    window->askToSave = [this] { return closeAnswer; };
    window->resize(900, 400);
    window->show();
    QApplication::setActiveWindow(window); // shortcuts reach the active window only
    window->canvas().zoomToActualPixels();
  }

  QPoint onCanvas(QPointF picturePoint) { return window->canvas().toWidget(picturePoint).toPoint(); }
  void drag(QPointF from, QPointF to, Qt::KeyboardModifiers modifiers = {}) {
    AnnotationCanvas &canvas = window->canvas();
    QTest::mousePress(&canvas, Qt::LeftButton, modifiers, onCanvas(from));
    QTest::mouseMove(&canvas, onCanvas((from + to) / 2));
    QTest::mouseMove(&canvas, onCanvas(to));
    QTest::mouseRelease(&canvas, Qt::LeftButton, modifiers, onCanvas(to));
  }
  QImage savedPicture() const {
    return QImage::fromData(fake.workspace.written.at(path)).convertToFormat(QImage::Format_RGB32);
  }

  AnnotationEditorWindow::CloseAnswer closeAnswer = AnnotationEditorWindow::CloseAnswer::cancel;
};

TEST_F(EditorTest, ToolKeysDrawAndSaveWritesTheFlattenedPictureOverItsFile) {
  QTest::keyClick(window, Qt::Key_R);
  EXPECT_EQ(window->canvas().tool(), AnnotationTool::rectangle);
  drag({40, 40}, {140, 100});
  QTest::keyClick(window, Qt::Key_X);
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
  EXPECT_TRUE(QFileInfo::exists(store.entryFolder(fake.workspace.written.at(path)) + QStringLiteral("/edits.json")));
}

TEST_F(EditorTest, BlurHidesAnAreaAndStaysAMarkAfterSaving) {
  const auto buttons = window->findChildren<QToolButton *>();
  EXPECT_TRUE(std::any_of(buttons.begin(), buttons.end(),
                          [](const QToolButton *b) { return b->toolTip() == QStringLiteral("Blur (U)"); }));
  QTest::keyClick(window, Qt::Key_U);
  EXPECT_EQ(window->canvas().tool(), AnnotationTool::blur);
  drag({100, 50}, {220, 120});
  ASSERT_EQ(window->document().objects().size(), 1U);
  EXPECT_EQ(window->document().objects().front().kind, AnnotationKind::blur);
  QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(window->document().objects().empty());
  QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_EQ(window->document().objects().size(), 1U);
  const Annotation blur = window->document().objects().front();
  ASSERT_TRUE(window->save());
  const QImage saved = savedPicture();
  QImage paper(120, 70, QImage::Format_RGB32);
  paper.fill(Qt::white);
  EXPECT_NE(saved.copy(100, 50, 120, 70), paper) << "the noise shows";
  EXPECT_EQ(saved.pixel(240, 130), qRgb(255, 255, 255)) << "outside the area";
  const EditStore::Lookup kept = store.find(path, fake.workspace.written.at(path));
  ASSERT_TRUE(kept.entry) << kept.notice.toStdString();
  EXPECT_EQ(kept.entry->state.objects, std::vector<Annotation>{blur}) << "it opens again as a mark";
}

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
  drag({70, 20}, {70, 80});
  const Annotation &line = window->document().objects().front();
  EXPECT_EQ(line.points.front(), QPointF(20, 80));
  EXPECT_EQ(window->canvas().selection(), line.id);
  QTest::keyClick(window, Qt::Key_Delete);
  EXPECT_TRUE(window->document().objects().empty());
}

TEST_F(EditorTest, AFullDiskKeepsEveryMarkAndSaysWhy) {
  QTest::keyClick(window, Qt::Key_E);
  drag({40, 40}, {140, 100});
  fake.workspace.fullFolders.insert(QStringLiteral("/home/user/Pictures/Vistel"));
  EXPECT_FALSE(window->save());
  EXPECT_TRUE(window->notice().contains(QStringLiteral("No space left on device")));
  EXPECT_TRUE(window->document().isModified());
  EXPECT_EQ(window->document().objects().size(), 1U);
  EXPECT_EQ(fake.workspace.written.count(path), 0U);
}

TEST_F(EditorTest, ClosingWithUnsavedChangesAsksFirst) {
  QTest::keyClick(window, Qt::Key_N);
  QTest::mouseClick(&window->canvas(), Qt::LeftButton, {}, onCanvas({50, 50}));
  closeAnswer = AnnotationEditorWindow::CloseAnswer::cancel;
  QTest::keyClick(window, Qt::Key_Escape);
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
  fake.vision.finish(observations);
  fake.queue.runPending();
  ASSERT_EQ(window->document().objects().size(), 1U);
  const Annotation &box = window->document().objects().front();
  EXPECT_EQ(box.kind, AnnotationKind::redact);
  EXPECT_TRUE(box.spannedRect().contains(QRectF(50, 10, 120, 12)));
  EXPECT_FALSE(box.spannedRect().intersects(QRectF(10, 40, 60, 12)));
  window->canvas().select(box.id);
  QTest::keyClick(window, Qt::Key_Backspace);
  EXPECT_TRUE(window->document().objects().empty());
}

TEST_F(EditorTest, AnAnswerAfterTheWindowClosedIsDropped) {
  window->hideSensitiveText();
  closeAnswer = AnnotationEditorWindow::CloseAnswer::discard;
  delete window.data();
  VisionObservations observations;
  observations.words = {{QStringLiteral("jane@example.com"), QRect(50, 10, 120, 12), 0}};
  fake.vision.finish(observations);
  fake.queue.runPending(); // nothing to crash on
}

TEST_F(EditorTest, APrivateCopyIsSavedOnlyWhereTheUserSays) {
  delete window.data();
  path = fake.workspace.temporary + QStringLiteral("/Screenshot.png");
  open(path);
  QString suggested;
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
  ToolStyles styles(fake.preferences);
  EXPECT_EQ(styles.styleFor(AnnotationTool::arrow).color, ToolStyles::palette()[4]);
  EXPECT_EQ(styles.styleFor(AnnotationTool::arrow).widthIndex, 2);
  EXPECT_EQ(styles.styleFor(AnnotationTool::rectangle).color, ToolStyles::palette()[3]);
  EXPECT_EQ(styles.lastTool(), AnnotationTool::rectangle);
}

// The canvas shows the capture itself until a mark hides part of it, then its hidden form.
TEST_F(EditorTest, TheCanvasShowsARedactionAsItComesAndGoes) {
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
  QTest::mousePress(button, Qt::LeftButton);
  ASSERT_EQ(fake.surfaces.drags.size(), 1U) << "the desktop runs the drag";
  const FakeSurfaces::Drag &handed = fake.surfaces.drags.front();
  EXPECT_EQ(handed.source, button);
  const QImage dropped =
      QImage::fromData(handed.data->data(QStringLiteral("image/png"))).convertToFormat(QImage::Format_RGB32);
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
  const QByteArray saved = fake.workspace.written.at(path);
  const QString entry = store.entryFolder(saved);
  ASSERT_TRUE(QFileInfo::exists(entry));

  QAction *forget = window->findChild<QAction *>(QStringLiteral("forget-original"));
  ASSERT_NE(forget, nullptr) << "in the ⋯ menu";
  forget->trigger();
  EXPECT_FALSE(QFileInfo::exists(entry));
  EXPECT_EQ(fake.workspace.written.at(path), saved) << "the picture stays as saved";
  EXPECT_TRUE(window->document().objects().empty());
  EXPECT_EQ(window->flattened().convertToFormat(QImage::Format_RGB32), savedPicture());
  EXPECT_FALSE(window->isWindowModified());
  QTest::keyClick(window, Qt::Key_R);
  drag({20, 120}, {120, 180});
  ASSERT_TRUE(window->save());
  EXPECT_EQ(store.find(path, fake.workspace.written.at(path)).entry->original.convertToFormat(QImage::Format_RGB32),
            QImage::fromData(saved).convertToFormat(QImage::Format_RGB32))
      << "the forgotten original is never kept again";
}

} // namespace
