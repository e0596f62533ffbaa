// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The editor, started from the command line with no instance running: it opens the picture,
// draws with the real pointer and keys, saves pixel-exact, and ends with its window.

#include "ChildProcess.h"
#include "WaitUntil.h"
#include "XSession.h"

#include <QImage>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

const QRgb paper = qRgb(10, 200, 30);
const QRgb boxRed = qRgb(0xE5, 0x2B, 0x2B);

// Where the picture shows on screen: the bounding box of its paper colour.
QRect pictureOnScreen(const QImage &root) {
  QRect found;
  for (int y = 0; y < root.height(); y += 2) {
    const auto *row = reinterpret_cast<const QRgb *>(root.constScanLine(y));
    for (int x = 0; x < root.width(); x += 2) {
      if ((row[x] & 0xFFFFFF) == (paper & 0xFFFFFF)) {
        found = found.united(QRect(x, y, 2, 2));
      }
    }
  }
  return found;
}

TEST(AnnotateE2ETest, DrawsABoxWithThePointerAndSavesItIntoTheFile) {
  XSession::Options options;
  options.windowManager = true;
  XSession session(options);
  const std::string file = session.directory() + "/shot.png";
  QImage picture(400, 300, QImage::Format_RGB32);
  picture.fill(paper);
  ASSERT_TRUE(picture.save(QString::fromStdString(file)));

  ChildProcess &editor = session.start({XSession::binary("vistel"), "annotate", file});
  QRect shown;
  ASSERT_TRUE(waitUntil([&] { return (shown = pictureOnScreen(session.grabRoot())).width() >= 390; }))
      << editor.stderrText();
  ASSERT_EQ(shown.size(), QSize(400, 300)) << "shown at 1:1";

  ASSERT_TRUE(session.mouseMove(shown.x() + 200, shown.y() + 150));
  ASSERT_TRUE(session.click());
  ASSERT_TRUE(session.key("r"));
  ASSERT_TRUE(session.mouseMove(shown.x() + 50, shown.y() + 50));
  ASSERT_TRUE(session.mouseDown());
  ASSERT_TRUE(session.mouseMove(shown.x() + 100, shown.y() + 80));
  ASSERT_TRUE(session.mouseMove(shown.x() + 150, shown.y() + 120));
  ASSERT_TRUE(session.mouseUp());
  ASSERT_TRUE(session.key("ctrl+s"));
  QImage saved;
  ASSERT_TRUE(waitUntil([&] {
    saved = QImage(QString::fromStdString(file)).convertToFormat(QImage::Format_RGB32);
    return !saved.isNull() && saved.pixel(50, 85) == boxRed;
  })) << editor.stderrText();
  EXPECT_EQ(saved.size(), QSize(400, 300));
  EXPECT_EQ(saved.pixel(100, 85), paper) << "inside the box";
  EXPECT_EQ(saved.pixel(150, 100), boxRed) << "its right edge";
  EXPECT_EQ(saved.pixel(300, 250), paper);

  // Nothing unsaved: Escape closes the window, and with it the process.
  ASSERT_TRUE(session.key("Escape"));
  EXPECT_EQ(editor.waitForExit(std::chrono::seconds(10)), 0) << editor.stderrText();
}

} // namespace

namespace {

// Where the white paper of a text picture shows on screen.
QRect whitePaperOnScreen(const QImage &root, QSize size) {
  for (int y = 0; y + size.height() <= root.height(); ++y) {
    for (int x = 0; x + size.width() <= root.width(); ++x) {
      if (root.pixel(x, y) == qRgb(255, 255, 255) && root.pixel(x + size.width() - 1, y) == qRgb(255, 255, 255) &&
          root.pixel(x, y + size.height() - 1) == qRgb(255, 255, 255) && root.pixel(x - 1, y) != qRgb(255, 255, 255) &&
          root.pixel(x, y - 1) != qRgb(255, 255, 255)) {
        return QRect(QPoint(x, y), size);
      }
    }
  }
  return {};
}

TEST(AnnotateE2ETest, RedactedAndPixelatedWordsAreGoneFromTheSavedFile) {
  XSession::Options options;
  options.windowManager = true;
  XSession session(options);
  const std::string file = session.directory() + "/secret.png";
  ASSERT_TRUE(session
                  .run({XSession::binary("probe_text_picture"), file, "Visible words stay", "hunter2 swordfish",
                        "jane@example.com"})
                  .ok());
  ChildProcess &editor = session.start({XSession::binary("vistel"), "annotate", file});
  QRect shown;
  ASSERT_TRUE(waitUntil([&] { return !(shown = whitePaperOnScreen(session.grabRoot(), QSize(640, 240))).isEmpty(); }))
      << editor.stderrText();
  const auto drag = [&](int x1, int y1, int x2, int y2) {
    ASSERT_TRUE(session.mouseMove(shown.x() + x1, shown.y() + y1));
    ASSERT_TRUE(session.mouseDown());
    ASSERT_TRUE(session.mouseMove(shown.x() + (x1 + x2) / 2, shown.y() + (y1 + y2) / 2));
    ASSERT_TRUE(session.mouseMove(shown.x() + x2, shown.y() + y2));
    ASSERT_TRUE(session.mouseUp());
  };
  ASSERT_TRUE(session.mouseMove(shown.x() + 600, shown.y() + 40));
  ASSERT_TRUE(session.click());
  ASSERT_TRUE(session.key("x"));
  drag(10, 85, 630, 155);
  ASSERT_TRUE(session.key("b"));
  drag(10, 165, 630, 235);
  const auto before = std::filesystem::last_write_time(file);
  ASSERT_TRUE(session.key("ctrl+s"));
  ASSERT_TRUE(waitUntil([&] { return std::filesystem::last_write_time(file) != before; })) << editor.stderrText();
  const std::string read = session.run({"env", "OMP_THREAD_LIMIT=1", "tesseract", file, "-", "--psm", "6"}).out;
  EXPECT_NE(read.find("Visible"), std::string::npos) << read;
  for (const char *hidden : {"hunter", "swordfish", "jane", "example"}) {
    EXPECT_EQ(read.find(hidden), std::string::npos) << hidden << " in:\n" << read;
  }
  ASSERT_TRUE(session.key("Escape"));
  EXPECT_EQ(editor.waitForExit(std::chrono::seconds(10)), 0) << editor.stderrText();
}

} // namespace
