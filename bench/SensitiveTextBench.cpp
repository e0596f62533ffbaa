// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Hide Sensitive Text and the index over a generated corpus: every kind of secret the detector
// knows, in four fonts (one monospace) at sizes from 11 to 28 px, light and dark, at scales 1
// and 2, among lines of ordinary words. Prints the share of secrets boxed whole (recall), the
// share of boxes that lie on a secret (precision), and the share of the ordinary words drawn
// whose every token is in the recognized text the index stores.
//
//   build/bin/vistel_bench_sensitive [SIZE...]      (default 11 12 13 14 16 18 20 24 28)

#include "annotate/SensitiveTextDetector.h"
#include "annotate/SensitiveTextSearch.h"
#include "fixtures/SecretCorpus.h"
#include "platform/linux/OpenMpThreadLimit.h"
#include "platform/linux/vision/VisionPipeline.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <future>
#include <mutex>
#include <vector>

namespace {

using namespace SecretCorpus;

QString recognizedText(const VisionObservations &observations) {
  QStringList lines;
  for (const auto &line : observations.textLines) {
    if (line) {
      lines << *line;
    }
  }
  return lines.join(QLatin1Char('\n'));
}

Score measure(VisionPipeline &pipeline, const Style &style) {
  const Page page = render(secrets(), ordinaryLines(), style);
  const VisionObservations observations = pipeline.run(page.image);
  const QImage gray = page.image.convertToFormat(QImage::Format_Grayscale8);
  std::vector<QRect> boxes;
  for (const auto &hit : SensitiveTextDetector::find(observations.words, [&gray](const QRect &a, const QRect &b) {
         return SensitiveTextSearch::inkBetween(gray, a, b);
       })) {
    boxes.push_back(SensitiveTextSearch::inkBounds(gray, hit.box));
  }
  return score(page, boxes, recognizedText(observations));
}

double percent(int part, int whole) {
  return whole == 0 ? 100.0 : 100.0 * part / whole;
}

} // namespace

int main(int argc, char *argv[]) {
  restartWithSingleThreadedOpenMp(argv);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  std::vector<int> sizes;
  for (int i = 1; i < argc; ++i) {
    sizes.push_back(std::clamp(QString::fromLocal8Bit(argv[i]).toInt(), 6, 96));
  }
  if (sizes.empty()) {
    sizes = {11, 12, 13, 14, 16, 18, 20, 24, 28};
  }
  const std::vector<Style> all = styles(sizes);
  std::printf("Hide Sensitive Text and the index: %zu secrets and %lld ordinary lines on %zu pages\n"
              "(4 fonts x %zu sizes x light, dark x scales 1, 2); goal: recall 100 %%, no box on other words\n\n",
              secrets().size(), static_cast<long long>(ordinaryLines().size()), all.size(), sizes.size());
  QElapsedTimer timer;
  timer.start();
  // Three readers at once, each with its own engine: the machine is shared.
  std::atomic<size_t> next{0};
  std::mutex lock;
  Score total;
  auto worker = [&] {
    VisionPipeline pipeline;
    for (size_t i = next++; i < all.size(); i = next++) {
      const Score one = measure(pipeline, all[i]);
      const std::lock_guard<std::mutex> hold(lock);
      add(total, one);
      if (one.found < one.secrets || one.onSecret < one.boxes || one.wordsRead < one.words) {
        std::printf("%-32s secrets %d/%d  boxes on other words %d  words read %d/%d\n", qPrintable(all[i].name()),
                    one.found, one.secrets, one.boxes - one.onSecret, one.wordsRead, one.words);
        for (const QString &missed : one.missed) {
          std::printf("    missed  %s\n", qPrintable(missed));
        }
        if (!one.wordsMissed.isEmpty()) {
          std::printf("    unread  %s\n", qPrintable(one.wordsMissed.join(QStringLiteral("  "))));
        }
      }
    }
  };
  std::vector<std::future<void>> workers;
  workers.reserve(3);
  for (int i = 0; i < 3; ++i) {
    workers.push_back(std::async(std::launch::async, worker));
  }
  for (auto &w : workers) {
    w.get();
  }
  std::printf("\nHide Sensitive Text: recall %.2f %% (%d of %d secrets boxed whole), precision %.1f %% "
              "(%d of %d boxes on a secret)\n",
              percent(total.found, total.secrets), total.found, total.secrets, percent(total.onSecret, total.boxes),
              total.onSecret, total.boxes);
  std::printf("Index: %.2f %% of the ordinary words drawn found in the recognized text (%d of %d); "
              "secrets read exactly: %.1f %% (%d of %d)\n",
              percent(total.wordsRead, total.words), total.wordsRead, total.words,
              percent(total.secretsRead, total.secrets), total.secretsRead, total.secrets);
  std::printf("%.0f s in all\n", static_cast<double>(timer.elapsed()) / 1000);
  return 0;
}
