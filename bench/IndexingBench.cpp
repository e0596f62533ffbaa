// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading saved captures for the index, as the tray does it: one worker at idle priority
// (SCHED_IDLE), one capture at a time, its text read in bands on two threads (each its own
// Tesseract on one OpenMP thread, both at idle priority). Times the whole run over N
// real-looking 1920x1080 captures, and a capture's own work (encoding and writing the PNG)
// without and with the indexing going on, side by side, at the same pace. How many of the
// words a full read of the same picture finds the index keeps is printed too, with those it
// lost: what a search can find.
//
//   build/bin/vistel_bench_indexing [captures]     (default 500; takes minutes)

#include "BenchStatistics.h"
#include "ScreenContent.h"
#include "platform/linux/FastImageEncoder.h"
#include "platform/linux/LinuxVisionService.h"
#include "platform/linux/OpenMpThreadLimit.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <atomic>
#include <cstdio>
#include <future>
#include <mutex>
#include <thread>

namespace {

double msSince(const QElapsedTimer &timer) {
  return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// What a capture costs the program once it has the pixels: the PNG and the file.
double captureOnce(FastImageEncoder &encoder, const QImage &screen, const QString &path) {
  QElapsedTimer timer;
  timer.start();
  const std::optional<QByteArray> png = encoder.png(screen);
  QFile file(path);
  if (png && file.open(QIODevice::WriteOnly)) {
    file.write(*png);
  }
  return msSince(timer);
}

// The words worth searching for: four letters or more, case folded.
QSet<QString> searchableWords(const std::optional<VisionObservations> &observations) {
  QSet<QString> words;
  if (!observations) {
    return words;
  }
  static const QRegularExpression word(QStringLiteral("\\p{L}{4,}"));
  for (const auto &line : observations->textLines) {
    for (const QRegularExpressionMatch &match : word.globalMatch(line.value_or(QString()))) {
      words.insert(match.captured().toCaseFolded());
    }
  }
  return words;
}

// A capture every half second, as a user might take them while the index reads.
constexpr std::chrono::milliseconds capturePace(500);

} // namespace

int main(int argc, char *argv[]) {
  restartWithSingleThreadedOpenMp(argv);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const int count = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 500;
  QTemporaryDir folder;
  FastImageEncoder encoder;
  const QImage base = renderScreenContent(QSize(1920, 1080));
  QStringList files;
  for (int i = 0; i < count; ++i) {
    QImage screen = base.copy();
    QPainter painter(&screen);
    painter.setPen(Qt::black);
    painter.drawText(QRect(40, 40, 900, 40), QStringLiteral("Capture number %1 of the indexing benchmark").arg(i));
    painter.end();
    const QString path = folder.filePath(QStringLiteral("Vistel %1.png").arg(i, 4, 10, QLatin1Char('0')));
    captureOnce(encoder, screen, path);
    files << path;
  }
  std::printf("%d captures of 1920x1080 written; OMP_THREAD_LIMIT=%s\n", count,
              qgetenv("OMP_THREAD_LIMIT").constData());

  const QString capturePath = folder.filePath(QStringLiteral("capture.png"));
  std::vector<double> alone;
  for (int i = 0; i < 15; ++i) {
    alone.push_back(captureOnce(encoder, base, capturePath));
    std::this_thread::sleep_for(capturePace);
  }

  // What a user-initiated read finds in the first capture.
  QSet<QString> reference;
  {
    LinuxVisionService full;
    std::promise<QSet<QString>> read;
    full.recognizeFile(files.front(), [&read](const std::optional<VisionObservations> &observations) {
      read.set_value(searchableWords(observations));
    });
    reference = read.get_future().get();
  }

  LinuxVisionService reader;
  reader.setPriority(LinuxVisionService::Priority::idle);
  std::atomic<int> done{0};
  std::atomic<size_t> characters{0};
  std::mutex kept;
  qsizetype keptWords = 0;
  QSet<QString> lost;
  QElapsedTimer indexing;
  indexing.start();
  for (const QString &path : files) {
    reader.recognizeFile(path, [&](const std::optional<VisionObservations> &observations) {
      if (observations) {
        for (const auto &line : observations->textLines) {
          characters += line ? static_cast<size_t>(line->size()) : 0;
        }
      }
      const QSet<QString> found = searchableWords(observations);
      const std::lock_guard lock(kept);
      keptWords += (found & reference).size();
      lost += reference - found;
      ++done;
    });
  }
  std::vector<double> meanwhile;
  while (done.load() < count) {
    // As the tray does: the reading under way waits while a capture is written.
    reader.setHeld(true);
    meanwhile.push_back(captureOnce(encoder, base, capturePath));
    reader.setHeld(false);
    std::this_thread::sleep_for(capturePace);
  }
  const double seconds = msSince(indexing) / 1000;
  std::printf("Indexing: %d captures in %.1f min (%.2f s each, %zu characters read; goal <= 10 min for 500)\n", count,
              seconds / 60, seconds / count, characters.load());
  QStringList lostWords(lost.begin(), lost.end());
  lostWords.sort();
  std::printf("Words of four letters or more that a full read finds: %lld, of which the index keeps %.1f %%%s%s\n",
              static_cast<long long>(reference.size()),
              reference.isEmpty()
                  ? 0.0
                  : 100.0 * static_cast<double>(keptWords) / (static_cast<double>(reference.size()) * count),
              lostWords.isEmpty() ? "" : "; lost: ", qPrintable(lostWords.join(QStringLiteral(", "))));
  std::printf("A capture's encoding and file: alone median %.1f ms (worst %.1f), during indexing median %.1f ms "
              "(worst %.1f) over %zu captures: %.2fx\n",
              median(alone), worst(alone), median(meanwhile), worst(meanwhile), meanwhile.size(),
              median(meanwhile) / median(alone));
  return 0;
}
