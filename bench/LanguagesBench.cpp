// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading in two languages (German and English) against English alone, on the 13 px text of
// the recognition benchmark: characters right and time.
//
//   build/bin/vistel_bench_languages [runs]     (default 9; needs tesseract-ocr-deu)

#include "BenchStatistics.h"
#include "fixtures/RecognitionFixtures.h"
#include "platform/linux/OpenMpThreadLimit.h"
#include "platform/linux/vision/VisionPipeline.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <cstdio>

namespace {

// Lines without a value are skipped, so they add neither text nor an empty line to what is scored.
QString textOf(const VisionObservations &observations) {
  QStringList lines;
  for (const auto &line : observations.textLines) {
    if (line) {
      lines << *line;
    }
  }
  return lines.join(QLatin1Char('\n'));
}

// Accuracy is a fraction from which main prints a percentage; the time is for one pass over the
// whole set, not for one picture.
struct Score {
  double accuracy = 0;
  double medianMs = 0;
};

// Weights each picture by its length: 100 characters at 0.9 and 300 at 1.0 give 10 errors in 400,
// so 0.975, where a plain mean would say 0.95. The fixtures must hold some text, because the total
// length is the divisor.
Score measure(VisionPipeline &pipeline, const std::vector<RecognitionFixtures::Fixture> &fixtures, int runs) {
  double expected = 0;
  double errors = 0;
  std::vector<double> totals;
  for (int run = 0; run < runs; ++run) {
    QElapsedTimer timer;
    timer.start();
    for (const auto &fixture : fixtures) {
      const QString text = textOf(pipeline.run(fixture.image));
      // The text is scored on the first pass only; later passes just add times for the median.
      if (run == 0) {
        expected += static_cast<double>(fixture.text.size());
        errors +=
            static_cast<double>(fixture.text.size()) * (1 - RecognitionFixtures::characterAccuracy(fixture.text, text));
      }
    }
    totals.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
  }
  return {1 - errors / expected, median(totals)};
}

} // namespace

int main(int argc, char *argv[]) {
  restartWithSingleThreadedOpenMp(argv);
  // Qt picks its platform plugin when the application object is constructed, so this has to come
  // before it. The offscreen plugin needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  // Text that is not a number parses as 0 and becomes 1 run, so the median has at least one value.
  const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 9;
  std::vector<RecognitionFixtures::Fixture> fixtures;
  for (auto &fixture : RecognitionFixtures::all()) {
    if (fixture.pixelSize == 13) {
      fixtures.push_back(std::move(fixture));
    }
  }
  const QString data = QStringLiteral("/usr/share/tesseract-ocr/5/tessdata");
  VisionPipeline english(QStringLiteral("eng"), data);
  VisionPipeline both(QStringLiteral("deu+eng"), data);
  if (!both.canReadText()) {
    std::printf("German data missing: install tesseract-ocr-deu\n");
    return 1;
  }
  // These two results are dropped: one pass through each pipeline keeps first-use costs out of the
  // comparison.
  measure(english, fixtures, 1); // warm
  measure(both, fixtures, 1);
  const Score one = measure(english, fixtures, runs);
  const Score two = measure(both, fixtures, runs);
  std::printf("13 px set, %zu pictures, OMP_THREAD_LIMIT=%s, median of %d runs over the set\n", fixtures.size(),
              qgetenv("OMP_THREAD_LIMIT").constData(), runs);
  std::printf("%-10s %10s %10s\n", "languages", "accuracy", "ms");
  std::printf("%-10s %9.1f%% %10.1f\n", "eng", 100 * one.accuracy, one.medianMs);
  std::printf("%-10s %9.1f%% %10.1f\n", "deu+eng", 100 * two.accuracy, two.medianMs);
  std::printf("deu+eng: %.1f%% of characters (goal >= 98%%), %.2fx the time of eng (goal <= 1.5x)\n",
              100 * two.accuracy, two.medianMs / one.medianMs);
  return 0;
}
