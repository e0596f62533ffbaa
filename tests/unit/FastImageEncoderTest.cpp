// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/linux/FastImageEncoder.h"
#include "fixtures/PictureFixtures.h"

#include <QImage>
#include <gtest/gtest.h>
#include <random>

namespace {

// Rows of noise: the fast pieces' output outgrows its first guess.
QImage noise(QSize size) {
  QImage image(size, QImage::Format_RGB32);
  // A fixed seed, so a build makes the same noise on every run and a failure can be repeated.
  std::mt19937 random(5);
  for (int y = 0; y < size.height(); ++y) {
    for (int x = 0; x < size.width(); ++x) {
      image.setPixel(x, y, qRgb(random() % 256, random() % 256, random() % 256));
    }
  }
  return image;
}

// Every filter, level and split decodes to the very same pixels.
TEST(FastImageEncoderTest, PngIsLosslessForEverySetting) {
  using F = FastImageEncoder::Filter;
  // Nine pictures in all: the noise, then four sizes, each with and without alpha. The sizes go
  // from a single pixel to narrow and tall ones.
  std::vector<QImage> images{noise(QSize(300, 400))};
  for (QSize size : {QSize(1, 1), QSize(3, 130), QSize(257, 129), QSize(40, 700)}) {
    images.push_back(screenLike(size, false));
    images.push_back(screenLike(size, true));
  }
  for (F filter : {F::none, F::sub, F::up, F::paeth, F::cheapest}) {
    for (int threads : {1, 2, 3}) {
      for (int level : {1, 6}) {
        // The split value goes with the thread count: 0.9 is tried only with three threads, 0.3
        // with one and two.
        FastImageEncoder encoder({filter, threads, threads == 3 ? 0.9 : 0.3, level});
        for (const QImage &image : images) {
          const auto png = encoder.png(image);
          ASSERT_TRUE(png);
          QImage decoded;
          ASSERT_TRUE(decoded.loadFromData(*png, "PNG"));
          // QImage's == also compares formats, so the decoded picture is first brought to the
          // source's format. Otherwise equal pixels could fail just because the reader chose
          // another format.
          EXPECT_EQ(decoded.convertToFormat(image.format()), image)
              << int(filter) << " threads " << threads << " level " << level << " " << image.width() << "x"
              << image.height() << " alpha " << image.hasAlphaChannel();
          // The conversion above would hide an alpha channel gained or lost on the way, so this
          // asks the picture as it was decoded.
          EXPECT_EQ(decoded.hasAlphaChannel(), image.hasAlphaChannel());
        }
      }
    }
  }
}

TEST(FastImageEncoderTest, JpegAtTheGivenQuality) {
  FastImageEncoder encoder;
  const QImage image = screenLike({320, 200}, false);
  const auto high = encoder.jpeg(image, 0.92);
  const auto low = encoder.jpeg(image, 0.3);
  ASSERT_TRUE(high && low);
  QImage decoded;
  ASSERT_TRUE(decoded.loadFromData(*high, "JPEG"));
  EXPECT_EQ(decoded.size(), image.size());
  EXPECT_GT(high->size(), low->size());
  // Close to the original where it is smooth (inside the gradient, below the text).
  const QColor a = image.pixelColor(300, 85), b = decoded.pixelColor(300, 85);
  // JPEG is lossy, so each channel may be off by up to 8 of 255.
  EXPECT_NEAR(a.red(), b.red(), 8);
  EXPECT_NEAR(a.blue(), b.blue(), 8);

  QImage transparent(10, 10, QImage::Format_ARGB32);
  transparent.fill(Qt::transparent);
  ASSERT_TRUE(decoded.loadFromData(*encoder.jpeg(transparent, 0.92), "JPEG"));
  // A fully transparent pixel holds black under its zero alpha. Merely dropping the alpha would
  // give a grey value near 0, so a value above 250 needs blending over white.
  EXPECT_GT(qGray(decoded.pixel(5, 5)), 250) << "transparent pixels over white";
}

TEST(FastImageEncoderTest, NullImageGivesNothing) {
  FastImageEncoder encoder;
  EXPECT_FALSE(encoder.png(QImage()));
  EXPECT_FALSE(encoder.jpeg(QImage(), 0.92));
}

} // namespace
