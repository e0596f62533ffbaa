// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/data/DragPayload.h"
#include "platform/wayland/data/PipeWriter.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QMimeData>
#include <QUrl>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Both halves of handing dragged data to another Wayland program are checked here: DragPayload
// turns mime data into the bytes of each offered type, and PipeWriter sends bytes down a pipe
// without holding up its caller. The tests read the other end of the pipe on the same thread, so a
// long write goes on only while they let the event loop turn.
QImage picture() {
  QImage image(40, 30, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  image.setPixelColor(3, 4, Qt::yellow);
  return image;
}

// The types are compared in order, so for text the one that names its encoding must come first.
struct PayloadCase {
  const char *name;
  std::function<void(QMimeData &)> fill;
  QStringList mimeTypes;
  std::function<void(const DragPayload &)> check;
};

TEST(DragPayload, OffersTheFilesAsAListOfURLsAnImageAsPNGAndTextAsUtf8) {
  const QUrl file = QUrl::fromLocalFile(QStringLiteral("/home/user/Pictures/Vistel 2024-03-05 at 14.07.09.png"));
  const std::vector<PayloadCase> cases{
      {"a file",
       [&](QMimeData &data) { data.setUrls({file}); },
       {QStringLiteral("text/uri-list")},
       [](const DragPayload &payload) {
         // Spaces are written as %20, and the line ends in CR LF, as the uri-list format wants.
         EXPECT_EQ(payload.bytes(QStringLiteral("text/uri-list")),
                   QByteArray("file:///home/user/Pictures/Vistel%202024-03-05%20at%2014.07.09.png\r\n"));
       }},
      {"an image",
       [](QMimeData &data) { data.setImageData(picture()); },
       {QStringLiteral("image/png")},
       [](const DragPayload &payload) {
         const QImage read = QImage::fromData(payload.bytes(QStringLiteral("image/png")), "PNG");
         EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), picture());
       }},
      {"text, which Wayland programs ask for with its encoding named",
       [](QMimeData &data) { data.setText(QStringLiteral("Grüße")); },
       {QStringLiteral("text/plain;charset=utf-8"), QStringLiteral("text/plain")},
       [](const DragPayload &payload) {
         // Five characters but seven bytes, as ü and ß take two each; a one-byte encoding would
         // show.
         EXPECT_EQ(payload.bytes(QStringLiteral("text/plain;charset=utf-8")), QStringLiteral("Grüße").toUtf8());
       }},
  };
  for (const PayloadCase &c : cases) {
    SCOPED_TRACE(c.name);
    auto data = std::make_unique<QMimeData>();
    c.fill(*data);
    // The payload takes the mime data over, so it has to be filled before this.
    const DragPayload payload(std::move(data));
    EXPECT_EQ(payload.mimeTypes(), c.mimeTypes);
    c.check(payload);
    EXPECT_TRUE(payload.bytes(QStringLiteral("text/html")).isEmpty()) << "nothing for a type not offered";
  }
}

// Reads the pipe as the event loop turns, until the writer closes it.
QByteArray readToEnd(int fd) {
  // A blocking read would stop the only thread, and the writer would not get its turn to send
  // more.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  QByteArray read;
  char chunk[4096];
  // The limit turns a pipe that stays open into a failure instead of an endless loop.
  for (int turn = 0; turn < 100000; ++turn) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    // Zero means that the writing end is closed. A negative result only means nothing to read yet,
    // and the loop goes on.
    if (got == 0) {
      return read;
    }
    if (got > 0) {
      read.append(chunk, got);
    }
    QCoreApplication::processEvents();
  }
  ADD_FAILURE() << "the pipe was never closed";
  return read;
}

TEST(PipeWriter, WritesAllAsTheReaderReadsWithoutBlockingAndCloses) {
  for (const qsizetype size : {qsizetype(60), qsizetype(3 << 20)}) {
    SCOPED_TRACE(size);
    QByteArray bytes(size, '\0');
    for (qsizetype i = 0; i < size; ++i) {
      // The pattern repeats every 251 bytes, which does not divide 4096, so a lost or doubled
      // chunk shifts it and shows.
      bytes[i] = char(i * 7 % 251);
    }
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    // More than the pipe holds: it returns at once all the same.
    PipeWriter::write(ends[1], bytes);
    EXPECT_EQ(readToEnd(ends[0]), bytes);
    // Only the reading end is closed here; the writer closes the other.
    close(ends[0]);
  }
}

TEST(PipeWriter, AReaderThatGoesAwayEndsTheWritingQuietly) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  PipeWriter::write(ends[1], QByteArray(1 << 20, 'x'));
  char some[100];
  ASSERT_EQ(::read(ends[0], some, sizeof some), ssize_t(sizeof some));
  close(ends[0]);
  // The next write finds no reader: no SIGPIPE ends the program, and the pipe is closed.
  for (int turn = 0; turn < 1000 && fcntl(ends[1], F_GETFD) != -1; ++turn) {
    QCoreApplication::processEvents();
  }
  // F_GETFD gives -1 once the number is no longer an open descriptor, which is how the test sees
  // that the writer closed it.
  EXPECT_EQ(fcntl(ends[1], F_GETFD), -1);
}

} // namespace
