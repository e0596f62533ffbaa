// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Hide Sensitive Text with the real recognizer over a slice of the corpus the benchmark reads
// whole (bench: vistel_bench_sensitive): each page holds every kind of secret among ordinary
// lines, in one font, size, theme and scale. A page costs about half a second.
#include "annotate/SensitiveTextDetector.h"
#include "annotate/SensitiveTextSearch.h"
#include "fixtures/SecretCorpus.h"
#include "platform/linux/vision/VisionPipeline.h"

#include <QPainter>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace SecretCorpus {
// Found by the tests' printer through the type's namespace.
void PrintTo(const Style &style, std::ostream *out);
void PrintTo(const Style &style, std::ostream *out) {
  *out << style.name().toStdString();
}
} // namespace SecretCorpus

namespace {

using namespace SecretCorpus;

class Corpus : public testing::TestWithParam<Style> {
protected:
  static void SetUpTestSuite() { pipeline_ = new VisionPipeline(); }
  static void TearDownTestSuite() {
    delete pipeline_;
    pipeline_ = nullptr;
  }
  static VisionPipeline *pipeline_;
};

VisionPipeline *Corpus::pipeline_ = nullptr;

TEST_P(Corpus, EverySecretIsBoxedWholeAndNothingElse) {
  const Page page = render(secrets(), ordinaryLines(), GetParam());
  const VisionObservations observations = pipeline_->run(page.image);
  const QImage gray = page.image.convertToFormat(QImage::Format_Grayscale8);
  std::vector<QRect> boxes;
  for (const auto &hit : SensitiveTextDetector::find(observations.words, [&gray](const QRect &a, const QRect &b) {
         return SensitiveTextSearch::inkBetween(gray, a, b);
       })) {
    boxes.push_back(SensitiveTextSearch::inkBounds(gray, hit.box));
  }
  const Score score = SecretCorpus::score(page, boxes, {});
  EXPECT_EQ(score.found, score.secrets) << score.missed.join(QStringLiteral("\n")).toStdString();
  EXPECT_EQ(score.onSecret, score.boxes) << "boxes on ordinary words";
}

std::vector<Style> slice() {
  std::vector<Style> chosen;
  for (const Style &style : styles({13, 18, 11})) {
    if ((style.pixelSize == 11) == (style.scale == 2)) {
      chosen.push_back(style);
    }
  }
  return chosen;
}

INSTANTIATE_TEST_SUITE_P(Slice, Corpus, testing::ValuesIn(slice()), [](const auto &param) {
  return param.param.name().replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QString()).toStdString();
});

// A line as a reader cuts it: the gaps between the words' boxes.
TEST(SensitiveTextSearch, ASpaceIsBlankAndADroppedUnderscoreIsAStroke) {
  QImage picture(200, 30, QImage::Format_Grayscale8);
  picture.fill(255);
  QPainter painter(&picture);
  painter.fillRect(QRect(10, 5, 30, 14), Qt::black);    // a word
  painter.fillRect(QRect(60, 5, 30, 14), Qt::black);    // the next, after a space
  painter.fillRect(QRect(90, 21, 20, 2), Qt::black);    // an underscore below the gap after it
  painter.fillRect(QRect(110, 5, 30, 14), Qt::black);   // the word after the underscore
  painter.fillRect(QRect(150, 12, 30, 7), Qt::black);   // a word a reader boxed short
  painter.fillRect(QRect(180, 14, 2, 5), Qt::darkGray); // the faint edge it cut off
  painter.end();
  EXPECT_FALSE(SensitiveTextSearch::inkBetween(picture, QRect(10, 5, 30, 14), QRect(60, 5, 30, 14)));
  EXPECT_TRUE(SensitiveTextSearch::inkBetween(picture, QRect(60, 5, 30, 14), QRect(110, 5, 30, 14)));
  EXPECT_EQ(SensitiveTextSearch::inkBounds(picture, QRect(150, 12, 30, 7)), QRect(150, 12, 32, 7));
  EXPECT_EQ(SensitiveTextSearch::inkBounds(picture, QRect(10, 5, 30, 14)), QRect(10, 5, 30, 14)) << "a space stops it";
}

} // namespace
