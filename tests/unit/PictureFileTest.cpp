// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotate/PictureFile.h"
#include "fake/FakePictureDecoder.h"

#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Runs paths of many sorts through the check and decode steps, and compares either the picture or
// the words of the problem with what is expected. Each case makes its file in a temporary folder
// owned by the running test, so nothing outlives the test. A failed check ends the way early with
// its message; a passed one hands its bytes and format on to the decode. Two further tests look at
// the order in which decoders are asked and at how a name's suffix selects a format.
struct LoadCase {
  const char *name;
  // Called inside the test body rather than when the table is built, because the folder it writes
  // to exists only while that test runs.
  std::function<QString(const QTemporaryDir &)> make; // the path to open
  const char *wordInMessage;                          // empty: it opens
};

class PictureLoading : public testing::TestWithParam<LoadCase> {};

// Checked, then decoded, as the editor opens a file.
std::variant<QImage, QString> load(const QString &path, PictureDecoder &decoder) {
  // The result holds one of two things: a problem text, or the checked file that decoding needs. A
  // problem returns at once, so the decoder is not asked about a file that failed its check.
  auto checked = PictureFile::check(path);
  if (const QString *problem = std::get_if<QString>(&checked)) {
    return *problem;
  }
  return PictureFile::decode(std::get<PictureFile::Checked>(checked), decoder);
}

// The file closes when `file` goes out of scope, so the bytes are flushed before the caller opens
// the returned path. EXPECT is used because gtest's ASSERT macros return nothing and so cannot
// stand in a function with a result.
QString writeBytes(const QTemporaryDir &temp, const char *name, const QByteArray &bytes) {
  QFile file(temp.filePath(QString::fromLatin1(name)));
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
  return file.fileName();
}

QString writePicture(const QTemporaryDir &temp, const char *name, QSize size, const char *format) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  QString path = temp.filePath(QString::fromLatin1(name));
  // The format is named outright, so the encoder does not depend on the suffix in `name`.
  EXPECT_TRUE(image.save(path, format));
  return path;
}

TEST_P(PictureLoading, OpensPicturesAndNamesEveryProblem) {
  // Removes the folder and its files when it goes out of scope, so it must outlive the loading
  // below.
  QTemporaryDir temp;
  const QString path = GetParam().make(temp);
  FakePictureDecoder decoder;
  const auto result = load(path, decoder);
  const QString word = QString::fromUtf8(GetParam().wordInMessage);
  if (word.isEmpty()) {
    // The message after `<<` is evaluated only when the assertion fails. That matters here: asking
    // for the QString while a picture is held would throw.
    ASSERT_TRUE(std::holds_alternative<QImage>(result)) << std::get<QString>(result).toStdString();
    EXPECT_FALSE(std::get<QImage>(result).isNull());
    return;
  }
  // This has to be an ASSERT, since the next line takes the text out and would throw if a picture
  // had been opened.
  ASSERT_TRUE(std::holds_alternative<QString>(result));
  EXPECT_TRUE(std::get<QString>(result).contains(word)) << std::get<QString>(result).toStdString();
}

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
                   // A PNG's signature and header chunk take 8 + 25 = 33 bytes, so the first 120
                   // still tell the format and the size of 300 × 200. What is lost lies after
                   // them, and the problem must be named as unreadable content, not as a wrong
                   // format.
                   const QString whole = writePicture(dir, "whole.png", {300, 200}, "PNG");
                   QFile file(whole);
                   EXPECT_TRUE(file.open(QIODevice::ReadOnly));
                   return writeBytes(dir, "cut.png", file.read(120));
                 },
                 "cannot be read"},
        LoadCase{"too_large",
                 [](const QTemporaryDir &dir) {
                   // Two rows keep this cheap: 32,770 pixels, fewer than the 60,000 of the 300 ×
                   // 200 picture above. It is therefore the length of one side that has to be
                   // refused, not the number of pixels.
                   return writePicture(dir, "wide.png", {16385, 2}, "PNG");
                 },
                 "too large"},
        // None of these may block or be read whole.
        LoadCase{"fifo",
                 [](const QTemporaryDir &dir) {
                   QString path = dir.filePath(QStringLiteral("pipe.png"));
                   // Opening a FIFO for reading normally waits for a writer, and there is none
                   // here. A check that opened it plainly would hang the test instead of failing
                   // it.
                   EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
                   return path;
                 },
                 "not a regular file"},
        LoadCase{"device", [](const QTemporaryDir &) { return QStringLiteral("/dev/zero"); }, "not a regular file"},
        LoadCase{"proc_file", [](const QTemporaryDir &) { return QStringLiteral("/proc/self/status"); }, "empty"},
        LoadCase{"far_larger_than_its_pixels",
                 [](const QTemporaryDir &dir) {
                   // A 30 × 20 picture's header, and 3 GiB of nothing after it (sparse).
                   QString path = writePicture(dir, "sparse.png", {30, 20}, "PNG");
                   // Growing a file with truncate adds a hole that reads as zeros and takes hardly
                   // any disk space. 3LL << 30 is 3,221,225,472, more than a 32-bit int can hold,
                   // hence the LL.
                   EXPECT_EQ(::truncate(QFile::encodeName(path).constData(), 3LL << 30), 0);
                   return path;
                 },
                 "far larger"}),
    [](const auto &param) { return std::string(param.param.name); });

// A PNG goes to the decoder first and its picture is the one opened; what it declines,
// and every JPEG, Qt's reader reads. The file's bytes are read once, when it is checked.
TEST(PictureFile, PngsGoToTheDecoderFirst) {
  QTemporaryDir temp;
  const QString png = writePicture(temp, "a.png", {30, 20}, "PNG");
  const QString jpeg = writePicture(temp, "a.jpg", {30, 20}, "JPEG");
  QFile file(png);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const auto checked = PictureFile::check(png);
  ASSERT_TRUE(std::holds_alternative<PictureFile::Checked>(checked));
  // A reference into `checked`, which therefore has to stay alive and unchanged through both
  // decodes below.
  const PictureFile::Checked &checkedPng = std::get<PictureFile::Checked>(checked);
  EXPECT_EQ(checkedPng.bytes, file.readAll());
  EXPECT_EQ(checkedPng.format, PictureFile::Format::png);

  FakePictureDecoder decoder;
  // The same size as the file's own picture but another colour, so only the pixels can tell whose
  // picture came back.
  QImage answer(30, 20, QImage::Format_RGB32);
  answer.fill(Qt::magenta);
  decoder.answer = answer;
  auto decoded = PictureFile::decode(checkedPng, decoder);
  ASSERT_TRUE(std::holds_alternative<QImage>(decoded));
  EXPECT_EQ(std::get<QImage>(decoded), answer);
  EXPECT_EQ(decoder.offered, 1);

  // An empty answer makes the decoder decline. The same checked bytes are then decoded a second
  // time, which works without checking the file again.
  decoder.answer.reset();
  decoded = PictureFile::decode(checkedPng, decoder);
  ASSERT_TRUE(std::holds_alternative<QImage>(decoded));
  // Dark cyan is what writePicture filled the file with, so this pixel comes from the file and not
  // from the magenta answer. The decoder was still asked first, which raises its count to 2.
  EXPECT_EQ(std::get<QImage>(decoded).pixel(3, 3), QColor(Qt::darkCyan).rgb()) << "read by Qt";
  EXPECT_EQ(decoder.offered, 2);

  // The decoder still has no answer here, but the unchanged count is what proves that it was
  // passed over.
  decoded = load(jpeg, decoder);
  ASSERT_TRUE(std::holds_alternative<QImage>(decoded));
  EXPECT_FALSE(std::get<QImage>(decoded).isNull());
  EXPECT_EQ(decoder.offered, 2) << "a JPEG is never offered";
}

// The suffix is compared without regard to case, and a name without one counts as PNG. The paths
// need not exist, as only the name is looked at.
TEST(PictureFile, FormatFollowsTheName) {
  EXPECT_EQ(PictureFile::formatOfName(QStringLiteral("/x/a.JPG")), PictureFile::Format::jpeg);
  EXPECT_EQ(PictureFile::formatOfName(QStringLiteral("/x/a.jpeg")), PictureFile::Format::jpeg);
  EXPECT_EQ(PictureFile::formatOfName(QStringLiteral("/x/a.png")), PictureFile::Format::png);
  EXPECT_EQ(PictureFile::formatOfName(QStringLiteral("/x/noext")), PictureFile::Format::png);
}

} // namespace
