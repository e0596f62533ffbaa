// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotate/PictureFile.h"

#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Checks that loading a picture yields either an image or a message naming the problem, and that
// the format for a file name comes from its extension. Each load case makes its own file or path
// in a fresh temporary folder, passes it to PictureFile::load and looks for a word in the message.
// The two write helpers give the cases their contents, sound or damaged.
struct LoadCase {
  const char *name;
  std::function<QString(const QTemporaryDir &)> make; // the path to open
  const char *wordInMessage;                          // empty: it opens
};

class PictureLoading : public testing::TestWithParam<LoadCase> {};

// The file is closed, and its bytes flushed, when the QFile goes out of scope on return, so the
// caller can open the path at once.
QString writeBytes(const QTemporaryDir &temp, const char *name, const QByteArray &bytes) {
  QFile file(temp.filePath(QString::fromLatin1(name)));
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
  return file.fileName();
}

QString writePicture(const QTemporaryDir &temp, const char *name, QSize size, const char *format) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  const QString path = temp.filePath(QString::fromLatin1(name));
  // The format is passed explicitly, so the contents do not depend on the extension.
  EXPECT_TRUE(image.save(path, format));
  return path;
}

TEST_P(PictureLoading, OpensPicturesAndNamesEveryProblem) {
  // The folder is deleted with this object, so it must outlive the load.
  QTemporaryDir temp;
  const QString path = GetParam().make(temp);
  const auto result = PictureFile::load(path);
  const QString word = QString::fromUtf8(GetParam().wordInMessage);
  // An empty word needs a branch of its own: every string contains the empty one, so the check at
  // the end would accept any message.
  if (word.isEmpty()) {
    // The message is evaluated only when the assertion fails, which is when the result does hold a
    // string.
    ASSERT_TRUE(std::holds_alternative<PictureFile::Loaded>(result)) << std::get<QString>(result).toStdString();
    EXPECT_FALSE(std::get<PictureFile::Loaded>(result).image.isNull());
    return;
  }
  ASSERT_TRUE(std::holds_alternative<QString>(result));
  EXPECT_TRUE(std::get<QString>(result).contains(word)) << std::get<QString>(result).toStdString();
}

// The case names become part of the test names, hence underscores instead of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, PictureLoading,
    testing::Values(
        LoadCase{"png",
                 [](const QTemporaryDir &dir) {
                   return writePicture(dir, "a.png", {30, 20}, "PNG");
                 },
                 ""},
        LoadCase{"jpeg",
                 [](const QTemporaryDir &dir) {
                   return writePicture(dir, "a.jpg", {30, 20}, "JPEG");
                 },
                 ""},
        LoadCase{"missing", [](const QTemporaryDir &dir) { return dir.filePath(QStringLiteral("none.png")); },
                 "does not exist"},
        LoadCase{"folder", [](const QTemporaryDir &dir) { return dir.path(); }, "is a folder"},
        LoadCase{"not_a_picture",
                 [](const QTemporaryDir &dir) { return writeBytes(dir, "notes.png", "just some words, no picture"); },
                 "not a PNG or JPEG"},
        LoadCase{"truncated",
                 [](const QTemporaryDir &dir) {
                   const QString whole = writePicture(dir, "whole.png", {300, 200}, "PNG");
                   QFile file(whole);
                   EXPECT_TRUE(file.open(QIODevice::ReadOnly));
                   // The first 120 bytes still hold the PNG signature and header, so the file is
                   // recognised as a PNG and fails only when its pixels are read.
                   return writeBytes(dir, "cut.png", file.read(120));
                 },
                 "cannot be read"},
        LoadCase{"too_large",
                 [](const QTemporaryDir &dir) {
                   // Two rows of 16385 pixels are few in all, so it is the length of a side that
                   // is refused, not the pixel count.
                   return writePicture(dir, "wide.png", {16385, 2}, "PNG");
                 },
                 "too large"}),
    [](const auto &param) { return std::string(param.param.name); });

// Case does not matter, and a name without an extension counts as PNG.
TEST(PictureFile, FormatFollowsTheName) {
  EXPECT_EQ(PictureFile::formatOfName(QStringLiteral("/x/a.JPG")), PictureFile::Format::jpeg);
  EXPECT_EQ(PictureFile::formatOfName(QStringLiteral("/x/a.jpeg")), PictureFile::Format::jpeg);
  EXPECT_EQ(PictureFile::formatOfName(QStringLiteral("/x/a.png")), PictureFile::Format::png);
  EXPECT_EQ(PictureFile::formatOfName(QStringLiteral("/x/noext")), PictureFile::Format::png);
}

} // namespace
