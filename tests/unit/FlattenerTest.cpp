// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotate/Flattener.h"
#include "annotate/Pixelation.h"

#include <QPainter>
#include <gtest/gtest.h>
#include <set>

namespace {

// Black and white stripes, two pixels each, the shape of text that must not survive.
QImage stripes(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Columns 0 and 1 are black, 2 and 3 white, and so on.
      image.setPixel(x, y, (x / 2) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    }
  }
  return image;
}

// The two points are opposite corners. QRectF's bottomRight() is x + width, y + height, so (5, 5,
// 10, 8) ends at (15, 13).
Annotation mark(const MarkKind *kind, QRectF area, QColor color = Qt::black) {
  Annotation annotation;
  annotation.kind = kind;
  annotation.points = {area.topLeft(), area.bottomRight()};
  annotation.color = color;
  return annotation;
}

TEST(Flattener, RedactWritesOpaquePixelsOverTheWholeBoxAndNothingElse) {
  QImage picture(40, 30, QImage::Format_ARGB32);
  picture.fill(qRgba(10, 200, 30, 40)); // translucent: a box must not let it through
  AnnotationDocument document(picture.size());
  // The mark's colour is itself translucent, with alpha 30, yet the box is expected at alpha 255:
  // a redaction takes the colour and drops its alpha.
  document.add(mark(&Marks::redact(), QRectF(5, 5, 10, 8), QColor(20, 20, 20, 30)));
  const QImage flat = Flattener::flatten(picture, document);
  for (int y = 0; y < flat.height(); ++y) {
    for (int x = 0; x < flat.width(); ++x) {
      const bool inside = x >= 5 && x < 15 && y >= 5 && y < 13;
      // The match outside the box is exact although the picture's alpha is 40. Storing those
      // pixels premultiplied and converting them back would turn the red of 10 into about 13, so
      // untouched pixels must not take that way.
      EXPECT_EQ(flat.pixel(x, y), inside ? qRgba(20, 20, 20, 255) : picture.pixel(x, y)) << x << "," << y;
    }
  }
}

TEST(Flattener, PixelateWritesUniformNoisyBlocksOfAtLeastTwelvePixels) {
  QImage picture = stripes(60, 36);
  // The unnamed painter is destroyed at the end of this statement, so the picture is finished
  // before anyone reads it. The green reaches 4 pixels past the area to the right and below, and
  // the stripes beyond it stay.
  QPainter(&picture).fillRect(QRect(0, 0, 52, 28), QColor(40, 160, 40)); // green around the area
  AnnotationDocument document(picture.size());
  document.add(mark(&Marks::pixelate(), QRectF(0, 0, 48, 24)));
  const QImage flat = Flattener::flatten(picture, document);
  const int block = Pixelation::blockSize(QRect(0, 0, 48, 24));
  ASSERT_GE(block, Pixelation::minimumBlock);
  std::set<QRgb> blockColours;
  for (int top = 0; top < 24; top += block) {
    for (int left = 0; left < 48; left += block) {
      const QRgb colour = flat.pixel(left, top);
      blockColours.insert(colour);
      // The colour around the area; the noise moves it a little.
      EXPECT_NEAR(qGreen(colour), 160, Pixelation::noiseAmplitude + 1);
      // A block at the right or bottom border may be cut off by the area, hence the clamp to 48
      // and 24.
      for (int y = top; y < std::min(top + block, 24); ++y) {
        for (int x = left; x < std::min(left + block, 48); ++x) {
          ASSERT_EQ(flat.pixel(x, y), colour) << "block at " << left << "," << top;
        }
      }
    }
  }
  // The surroundings are one flat green, so without noise the blocks would share a single colour
  // and the set would hold one entry.
  EXPECT_GT(blockColours.size(), 1U) << "the blocks carry noise";
  EXPECT_EQ(flat.pixel(50, 30), picture.pixel(50, 30));
}

TEST(Flattener, EachFlatteningDrawsFreshNoise) {
  const QImage picture = stripes(48, 48);
  AnnotationDocument document(picture.size());
  document.add(mark(&Marks::pixelate(), QRectF(0, 0, 48, 48)));
  // Without a third argument two runs must differ. With the same seed they must agree, and the
  // tests below that compare two pictures pixel by pixel rely on that.
  EXPECT_NE(Flattener::flatten(picture, document), Flattener::flatten(picture, document));
  EXPECT_EQ(Flattener::flatten(picture, document, 7), Flattener::flatten(picture, document, 7));
}

TEST(Flattener, CropKeepsOnlyTheCroppedPixels) {
  const QImage picture = stripes(50, 40);
  AnnotationDocument document(picture.size());
  document.setCrop(QRect(3, 4, 20, 10));
  const QImage flat = Flattener::flatten(picture, document);
  ASSERT_EQ(flat.size(), QSize(20, 10));
  // QImage counts two pictures of different formats as unequal, so the expected cut is first
  // brought to the format of the result.
  EXPECT_EQ(flat, picture.copy(3, 4, 20, 10).convertToFormat(flat.format()));
}

TEST(Flattener, TheResultCarriesNoTextOfTheSource) {
  QImage picture = stripes(20, 20);
  // QImage carries its text along into copies and writes it into formats such as PNG, so a result
  // that began as a plain copy would take this along.
  picture.setText(QStringLiteral("Comment"), QStringLiteral("password hunter2"));
  AnnotationDocument document(picture.size());
  document.add(mark(&Marks::redact(), QRectF(0, 0, 10, 10)));
  EXPECT_TRUE(Flattener::flatten(picture, document).textKeys().isEmpty());
}

TEST(Flattener, DrawnMarksLieAboveHiddenAreas) {
  QImage picture(60, 20, QImage::Format_RGB32);
  picture.fill(Qt::white);
  AnnotationDocument document(picture.size());
  // With a height of 0 both points lie at y = 10. The stroke, 4 wide, covers about y 8 to 12,
  // which leaves y = 2 free for the checks of the box and the bare picture.
  Annotation line = mark(&Marks::line(), QRectF(0, 10, 60, 0), Qt::red);
  line.width = 4;
  document.add(line);
  // The box is added after the line and still ends up beneath it: the kind of mark decides here,
  // not the order of adding.
  document.add(mark(&Marks::redact(), QRectF(20, 0, 20, 20), Qt::black));
  const QImage flat = Flattener::flatten(picture, document);
  EXPECT_EQ(flat.pixel(30, 10), qRgb(255, 0, 0));
  EXPECT_EQ(flat.pixel(30, 2), qRgb(0, 0, 0));
  EXPECT_EQ(flat.pixel(10, 2), qRgb(255, 255, 255));
}

TEST(Flattener, HighlighterMultipliesUnderItsStroke) {
  QImage picture(40, 20, QImage::Format_RGB32);
  picture.fill(Qt::white);
  picture.setPixel(20, 10, qRgb(0, 0, 0));
  picture.setPixel(21, 10, qRgb(128, 128, 128));
  AnnotationDocument document(picture.size());
  Annotation highlight;
  highlight.kind = &Marks::highlighter();
  highlight.points = {{2, 10}, {38, 10}};
  highlight.color = QColor(255, 230, 0);
  highlight.width = 12;
  document.add(highlight);
  const QImage flat = Flattener::flatten(picture, document);
  EXPECT_EQ(flat.pixel(10, 10), qRgb(255, 230, 0));
  EXPECT_EQ(flat.pixel(20, 10), qRgb(0, 0, 0));
  // Multiplying scales each channel: 128 × 230 / 255 = 115.5 for green, and blue becomes 0 because
  // the highlighter's blue is 0. White takes the marker's colour and black stays black.
  EXPECT_NEAR(qGreen(flat.pixel(21, 10)), 128.0 * 230 / 255, 2);
  EXPECT_EQ(qBlue(flat.pixel(21, 10)), 0);
}

TEST(Flattener, APreviewRefreshedAfterAMoveMatchesAFreshOne) {
  const QImage picture = stripes(120, 80);
  AnnotationDocument document(picture.size());
  document.add(mark(&Marks::pixelate(), QRectF(10, 10, 40, 30)));
  document.add(mark(&Marks::redact(), QRectF(60, 40, 20, 20)));
  QImage preview = Flattener::hiddenPicture(picture, document, 3);
  const QRectF before = document.find(1)->paintedBounds();
  document.move(1, {30, 25});
  const QRectF after = document.find(1)->paintedBounds();
  // The refresh needs both places: the old one has to get its picture back and the new one has to
  // be hidden. The seed is the same 3 as for the first preview, as other noise would make the
  // comparison below fail.
  const QRect rewritten = Flattener::refreshHidden(preview, picture, document, before.united(after).toAlignedRect(), 3);
  EXPECT_TRUE(rewritten.contains(after.toAlignedRect()));
  EXPECT_EQ(preview, Flattener::hiddenPicture(picture, document, 3));
}

TEST(Flattener, APixelatedAreaNeverTakesColourFromAnotherHiddenArea) {
  QImage picture(120, 60, QImage::Format_RGB32);
  picture.fill(Qt::white);
  // The red touches the right edge of the pixelated area at x = 60, the closest place from which
  // colour could leak in.
  QPainter(&picture).fillRect(QRect(60, 10, 40, 40), QColor(255, 0, 0)); // a secret beside the area
  AnnotationDocument document(picture.size());
  document.add(mark(&Marks::pixelate(), QRectF(10, 10, 50, 40)));
  document.add(mark(&Marks::redact(), QRectF(60, 10, 40, 40), Qt::black));
  const QImage flat = Flattener::flatten(picture, document, 1);
  for (int y = 10; y < 50; ++y) {
    for (int x = 10; x < 60; ++x) {
      // White and grey have equal red and green, so a trace of the red patch would show as a
      // difference. The check also depends on noise that shifts both channels alike.
      ASSERT_EQ(qRed(flat.pixel(x, y)), qGreen(flat.pixel(x, y))) << x << "," << y;
    }
  }
}

TEST(Flattener, APreviewFollowsAHiddenAreaMovedAwayFromAPixelatedOne) {
  const QImage picture = stripes(160, 80);
  AnnotationDocument document(picture.size());
  document.add(mark(&Marks::pixelate(), QRectF(10, 10, 40, 30)));
  document.add(mark(&Marks::redact(), QRectF(50, 10, 20, 30)));
  QImage preview = Flattener::hiddenPicture(picture, document, 3);
  const QRectF before = document.find(2)->paintedBounds();
  document.move(2, {60, 30});
  const QRectF after = document.find(2)->paintedBounds();
  // The pixelated mark has not moved, but what surrounds it has: the box covered the strip right
  // of x = 50 and now uncovers it. The refresh must therefore redraw the pixelated area too,
  // beyond the rectangle it is given, to equal a fresh preview.
  Flattener::refreshHidden(preview, picture, document, before.united(after).toAlignedRect(), 3);
  EXPECT_EQ(preview, Flattener::hiddenPicture(picture, document, 3));
}

TEST(Flattener, APixelatedAreaTakesNothingFromWhatTheCropTakesAway) {
  QImage picture(120, 60, QImage::Format_RGB32);
  picture.fill(Qt::white);
  QPainter(&picture).fillRect(QRect(80, 0, 40, 60), QColor(255, 0, 0)); // cropped away
  AnnotationDocument document(picture.size());
  document.add(mark(&Marks::pixelate(), QRectF(40, 10, 40, 40)));
  // The crop ends at x = 80, exactly where the pixelated area ends and the red begins, so the
  // area's right-hand neighbours are pixels that will not be in the result.
  document.setCrop(QRect(0, 0, 80, 60));
  const QImage flat = Flattener::flatten(picture, document, 1);
  for (int y = 10; y < 50; ++y) {
    for (int x = 40; x < 80; ++x) {
      ASSERT_EQ(qRed(flat.pixel(x, y)), qGreen(flat.pixel(x, y))) << x << "," << y;
    }
  }
}

} // namespace
