// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotate/AnnotationDocument.h"
#include "annotate/AnnotationPainter.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

// The box of every pixel a painted mark touched.
QRect inkOf(const Annotation &mark, QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  // Starts fully clear, so a pixel with alpha above zero can only come from the mark.
  image.fill(Qt::transparent);
  {
    // The painter lives in its own block so that it has finished with the image before the pixels
    // are read.
    QPainter painter(&image);
    AnnotationPainter::paint(painter, mark, MarkPaintContext{});
  }
  QRect ink;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(image.pixel(x, y)) > 0) {
        // Uniting with a null rectangle gives the other one, so the first inked pixel starts the
        // box, and a mark that paints nothing returns an empty rectangle.
        ink = ink.united(QRect(x, y, 1, 1));
      }
    }
  }
  return ink;
}

TEST(TextMark, BoldWordsAreMeasuredPickedAndRepaintedAsWideAsTheyAreDrawn) {
  for (const double width : {2.0, 4.0, 8.0}) {
    Annotation text;
    text.kind = &Marks::text();
    text.points = {{20, 20}};
    text.width = width;
    text.text = QStringLiteral("Wide Bold Words!!!\nand a second, longer line of them");
    const QRect ink = inkOf(text, QSize(1600, 300));
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_TRUE(text.paintedBounds().contains(QRectF(ink))) << width;
    // A press on the last "!" of the first line picks the text.
    EXPECT_TRUE(text.contains(QPointF(ink.right() - 1, 30), 0)) << width;

    AnnotationDocument document(QSize(1600, 300));
    QRectF damage;
    document.onChanged = [&damage](const QRectF &area) { damage = damage.united(area); };
    document.add(text);
    // Forgets the area reported while adding, so the check below sees only what undo asks to
    // repaint: the whole text it removes.
    damage = {};
    document.undo();
    EXPECT_TRUE(damage.contains(QRectF(ink))) << width;
  }
}

TEST(TextMark, ALongPastedTextIsLaidOutOnceAndPaintedWhereItShows) {
  Annotation text;
  text.kind = &Marks::text();
  text.points = {{0, 0}};
  QString words;
  while (words.size() < 50'000) {
    words += QStringLiteral("lorem ipsum dolor sit amet ");
    // Each round adds 27 characters, so lengths rarely land on a multiple of 20: the first break
    // comes at 540 characters, later ones every 459. The result is long lines and many of them.
    if (words.size() % 20 == 0) {
      words += QLatin1Char('\n');
    }
  }
  text.text = words;
  const QRectF bounds = text.paintedBounds();
  EXPECT_GT(bounds.width() * bounds.height(), 1e7);
  EXPECT_EQ(text.paintedBounds(), bounds);
  // Only the glyphs in view are drawn: a small picture shows the first words.
  QImage image(200, 60, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  MarkPaintContext context;
  context.visible = QRectF(image.rect());
  AnnotationPainter::paint(painter, text, context);
  painter.end();
  int inked = 0;
  for (int x = 0; x < image.width(); ++x) {
    // Counts the columns with ink along row 15, which crosses the first line of a text anchored at
    // the top left corner.
    inked += qAlpha(image.pixel(x, 15)) > 0;
  }
  EXPECT_GT(inked, 10);
}

} // namespace
