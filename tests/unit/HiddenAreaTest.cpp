// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotate/Blur.h"
#include "annotate/Pixelation.h"

#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <set>

namespace {

using Hide = void (*)(QImage &, const QRect &, uint32_t, const std::vector<QRect> &);

struct HidingCase {
  const char *name;
  Hide hide;
  int noise; // the most its noise moves a level
};

void PrintTo(const HidingCase &c, std::ostream *out) {
  *out << c.name;
}

class HiddenArea : public testing::TestWithParam<HidingCase> {};

// A wide strip of small blocks, so the correlation is measured over many of them.
const QRect area(20, 20, 960, 36);

// A light page with `secret` written into the area in dark ink: `kind` picks its look.
QImage pageWithSecret(int kind, const QString &secret) {
  QImage image(1000, 76, QImage::Format_RGB32);
  image.fill(qRgb(236, 240, 244));
  QPainter painter(&image);
  if (kind == 0) {
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPixelSize(28);
    painter.setFont(font);
    painter.setPen(QColor(20, 20, 30));
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, secret);
  } else {
    // Random ink of varied density, a picture of anything at all.
    std::mt19937 random(static_cast<uint32_t>(qHash(secret)));
    std::uniform_int_distribution<int> level(0, 255);
    for (int y = area.top(); y <= area.bottom(); y += 4) {
      for (int x = area.left(); x <= area.right(); x += 4) {
        const int v = level(random);
        painter.fillRect(x, y, 4, 4, QColor(v, v / 2, 255 - v));
      }
    }
  }
  return image;
}

double lightness(const QImage &image, const QRect &cell) {
  double sum = 0;
  for (int y = cell.top(); y <= cell.bottom(); ++y) {
    for (int x = cell.left(); x <= cell.right(); ++x) {
      sum += qGray(image.pixel(x, y));
    }
  }
  return sum / (cell.width() * cell.height());
}

double correlation(const std::vector<double> &a, const std::vector<double> &b) {
  const auto n = static_cast<double>(a.size());
  double ma = 0, mb = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    ma += a[i] / n;
    mb += b[i] / n;
  }
  double ab = 0, aa = 0, bb = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    ab += (a[i] - ma) * (b[i] - mb);
    aa += (a[i] - ma) * (a[i] - ma);
    bb += (b[i] - mb) * (b[i] - mb);
  }
  return aa == 0 || bb == 0 ? 0 : ab / std::sqrt(aa * bb);
}

const QStringList secrets{
    QStringLiteral("AKIAIOSFODNN7EXAMPLE hunter2"), QStringLiteral("4111 1111 1111 1111 12/29"),
    QStringLiteral("jane.doe@example.com"),         QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWW"),
    QStringLiteral("i.i.i.i.i.i.i.i.i.i"),          QStringLiteral("ghp_16C7e42F292c6912E7710c838347Ae178B4a")};

TEST_P(HiddenArea, TheSavedBlocksDoNotFollowTheHiddenPixels) {
  // Each block's lightness before and after, over many secrets, each with its own noise.
  std::vector<double> hidden, saved;
  const int block = Pixelation::blockSize(area);
  uint32_t seed = 1;
  for (int kind = 0; kind < 2; ++kind) {
    for (const QString &secret : secrets) {
      const QImage before = pageWithSecret(kind, secret);
      QImage after = before;
      GetParam().hide(after, area, seed++, {});
      for (int top = area.top(); top + block - 1 <= area.bottom(); top += block) {
        for (int left = area.left(); left + block - 1 <= area.right(); left += block) {
          const QRect cell(left, top, block, block);
          hidden.push_back(lightness(before, cell));
          saved.push_back(lightness(after, cell));
        }
      }
    }
  }
  ASSERT_GT(hidden.size(), 1000U);
  EXPECT_LE(std::abs(correlation(hidden, saved)), 0.1);
}

TEST_P(HiddenArea, TwoSecretsUnderTheSameBoxGiveTheSamePixels) {
  for (int kind = 0; kind < 2; ++kind) {
    QImage first = pageWithSecret(kind, secrets[0]);
    QImage second = pageWithSecret(kind, secrets[1]);
    ASSERT_NE(first, second);
    GetParam().hide(first, area, 42, {});
    GetParam().hide(second, area, 42, {});
    EXPECT_EQ(first, second) << "look " << kind;
  }
}

TEST_P(HiddenArea, TakesTheColoursAroundTheAreaAndLeavesTheRestAlone) {
  QImage image(120, 80, QImage::Format_RGB32);
  image.fill(qRgb(30, 90, 200));
  QPainter(&image).fillRect(QRect(30, 20, 60, 40), QColor(255, 0, 0));
  const QImage before = image;
  GetParam().hide(image, QRect(30, 20, 60, 40), 5, {});
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      if (QRect(30, 20, 60, 40).contains(x, y)) {
        // Blue plus grey noise: no trace of the red underneath.
        ASSERT_LE(std::abs(qRed(pixel) - 30), GetParam().noise) << x << "," << y;
        ASSERT_LE(std::abs(qBlue(pixel) - 200), GetParam().noise) << x << "," << y;
      } else {
        ASSERT_EQ(pixel, before.pixel(x, y)) << x << "," << y;
      }
    }
  }
}

TEST_P(HiddenArea, NeverReadsAnotherHiddenArea) {
  // A red secret right beside the area, itself hidden: its pixels must not colour the ring.
  QImage image(120, 80, QImage::Format_RGB32);
  image.fill(Qt::white);
  const QRect neighbour(10, 20, 20, 40);
  QPainter(&image).fillRect(neighbour, QColor(255, 0, 0));
  GetParam().hide(image, QRect(30, 20, 60, 40), 5, {neighbour});
  for (int y = 20; y < 60; ++y) {
    for (int x = 30; x < 90; ++x) {
      const QRgb pixel = image.pixel(x, y);
      ASSERT_LE(qRed(pixel) - qGreen(pixel), 0) << x << "," << y;
    }
  }
}

TEST_P(HiddenArea, AnAreaWithNothingAroundItIsNeutralGrey) {
  QImage image(40, 30, QImage::Format_ARGB32);
  image.fill(qRgba(255, 0, 0, 40));
  GetParam().hide(image, image.rect(), 1, {});
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      ASSERT_EQ(qAlpha(pixel), 255);
      ASSERT_EQ(qRed(pixel), qBlue(pixel));
      ASSERT_LE(std::abs(qRed(pixel) - 128), GetParam().noise);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, HiddenArea,
                         testing::Values(HidingCase{"pixelate", &Pixelation::apply, Pixelation::noiseAmplitude},
                                         HidingCase{"blur", &Blur::apply, Blur::noiseAmplitude}),
                         [](const auto &param) { return std::string(param.param.name); });

TEST(Blur, IsSmoothWhereItsSurroundingsAre) {
  QImage image(200, 100, QImage::Format_RGB32);
  image.fill(qRgb(200, 200, 200));
  Blur::apply(image, QRect(20, 20, 160, 60), 9);
  // Neighbouring pixels differ by a level or two: soft blobs, no blocks or speckle.
  int steepest = 0;
  for (int y = 20; y < 80; ++y) {
    for (int x = 21; x < 180; ++x) {
      steepest = std::max(steepest, std::abs(qGray(image.pixel(x, y)) - qGray(image.pixel(x - 1, y))));
    }
  }
  EXPECT_LE(steepest, 4);
  std::set<int> levels;
  for (int x = 20; x < 180; ++x) {
    levels.insert(qGray(image.pixel(x, 50)));
  }
  EXPECT_GT(levels.size(), 5U) << "the noise shows";
}

} // namespace
