// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotate/AnnotationEditors.h"
#include "annotate/EditStore.h"
#include "fake/FakeDesktop.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The editors over the fake desktop, opening files of a temporary folder.
class EditorsTest : public testing::Test {
protected:
  FakeDesktop fake;
  QTemporaryDir temp;
  EditStore store{temp.filePath(QStringLiteral("edits")), fake.pictureDecoder};
  // Declared last because it is built from the fakes and the store above, and so it is destroyed
  // before them.
  AnnotationEditors editors{{{fake.queue, fake.preferences, fake.clipboard, fake.vision, fake.imageEncoder,
                              fake.workspace, fake.surfaces, store, [] { return QString(); }},
                             fake.screens,
                             fake.pointer,
                             fake.pictureDecoder}};

  // Unlike the window tests, these need real files, since the editors read a capture from its
  // path. The returned path is valid as long as the fixture's folder.
  QString capture(const char *name, const QImage &picture) {
    QString path = temp.filePath(QString::fromLatin1(name));
    EXPECT_TRUE(picture.save(path, "PNG"));
    return path;
  }
  static QImage filled(QColor colour) {
    QImage picture(120, 80, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
  }
  static QByteArray bytesOf(const QString &path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
  }
};

TEST_F(EditorsTest, APlainCaptureIsDecodedOnceAndOpens) {
  const QString path = capture("plain.png", filled(Qt::white));
  EXPECT_EQ(editors.open(path), std::nullopt);
  ASSERT_NE(editors.editorFor(path), nullptr);
  EXPECT_EQ(fake.pictureDecoder.offered, 1);
  EXPECT_TRUE(editors.editorFor(path)->document().objects().empty());
  EXPECT_EQ(editors.editorFor(path)->flattened().pixel(5, 5), qRgb(255, 255, 255));
  // Opening the same path again reuses its window: the count stays at one and the decoder is not
  // asked a second time.
  EXPECT_EQ(editors.open(path), std::nullopt) << "brought forward";
  EXPECT_EQ(editors.count(), 1U);
  EXPECT_EQ(fake.pictureDecoder.offered, 1);
}

// The saved picture is not decoded at all: its kept original and marks are what opens.
TEST_F(EditorsTest, ACaptureWithKeptMarksOpensOverItsOriginalAlone) {
  const QString path = capture("marked.png", filled(Qt::red));
  AnnotationDocument document(QSize(120, 80));
  Annotation box;
  box.kind = &Marks::rectangle();
  box.points = {{10, 10}, {60, 40}};
  document.add(box);
  // The file is red while the recorded original is blue, so the colour shown tells which was
  // opened. The entry is recorded with the file's current bytes, which must match those found on
  // opening.
  ASSERT_EQ(store.record(path, bytesOf(path), filled(Qt::blue), document.state()), std::nullopt);

  EXPECT_EQ(editors.open(path), std::nullopt);
  AnnotationEditorWindow *editor = editors.editorFor(path);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(fake.pictureDecoder.offered, 1) << "the original only";
  EXPECT_EQ(editor->document().objects().size(), 1U);
  // The point (100, 70) is outside the box from (10, 10) to (60, 40), so it shows the bare
  // background.
  EXPECT_EQ(editor->flattened().pixel(100, 70), QColor(Qt::blue).rgb());
}

TEST_F(EditorsTest, AFileThatCannotBeReadOpensNoWindow) {
  const QString path = temp.filePath(QStringLiteral("cut.png"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // Sixty bytes still hold the PNG signature and header, 8 + 25 = 33 bytes, but not the complete
  // image data, so the file looks like a picture until it is decoded.
  file.write(bytesOf(capture("whole.png", filled(Qt::white))).left(60));
  // Closing flushes the bytes to disk before the editors read the file.
  file.close();
  const std::optional<QString> problem = editors.open(path);
  ASSERT_TRUE(problem);
  EXPECT_TRUE(problem->contains(QStringLiteral("cannot be read"))) << problem->toStdString();
  EXPECT_EQ(editors.count(), 0U);
}

} // namespace
