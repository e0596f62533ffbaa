// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/PicturesDecodedAhead.h"

#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <gtest/gtest.h>

namespace {

// A decoder that tells what it was asked: a picture as wide as the file is long.
class CountingDecoder : public PictureDecoder {
public:
  // The width gives away which bytes were decoded. The pixels are left unset, so a test may look
  // at the size only.
  std::optional<QImage> png(const QByteArray &file) override {
    ++calls;
    return QImage(static_cast<int>(file.size()), 1, QImage::Format_RGB32);
  }
  // Atomic, so the count stays right if the decoder is called from a thread other than the test's.
  std::atomic<int> calls = 0;
};

TEST(PicturesDecodedAhead, TheSameBytesTakeThePictureDecodedAheadOthersAreDecodedAsBefore) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("shot.png"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("twelve bytes");
  // Flushes the bytes to disk before the path is read ahead.
  file.close();
  CountingDecoder decoder;
  PicturesDecodedAhead pictures(decoder);
  pictures.decodeAhead(path);
  // A file that cannot be read must not reach the decoder: the count below is 1, for the real file
  // alone.
  pictures.decodeAhead(folder.filePath(QStringLiteral("missing.png")));

  // The picture is found by the bytes handed in, with no path given. It leaves the store when
  // taken, so asking again with the same twelve bytes decodes anew.
  const std::optional<QImage> read = pictures.png("twelve bytes");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->width(), 12);
  EXPECT_EQ(decoder.calls, 1) << "decoded once, ahead";
  EXPECT_EQ(pictures.png("twelve bytes")->width(), 12);
  EXPECT_EQ(decoder.calls, 2) << "taken once only";
  EXPECT_EQ(pictures.png("changed since")->width(), 13);
  EXPECT_EQ(decoder.calls, 3);
}

} // namespace
