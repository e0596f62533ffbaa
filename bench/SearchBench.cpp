// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Finding captures: 10 000 indexed captures of screen-like text in the real SQLite index, then
// queries as people type them (a prefix, two words, a phrase), timed in the index and from a
// key press in the search window to its results.
//
//   build/bin/vistel_bench_search [captures]     (default 10000)

#include "BenchStatistics.h"
#include "fake/FakeDesktop.h"
#include "history/CaptureIndexer.h"
#include "history/CaptureQuery.h"
#include "hotkeys/HotKeyManager.h"
#include "platform/linux/SqliteCaptureIndex.h"
#include "platform/linux/SqliteIndexDatabase.h"
#include "settings/Settings.h"
#include "windows/SearchView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>

namespace {

QStringList vocabulary(QRandomGenerator &random) {
  QStringList words{QStringLiteral("invoice"), QStringLiteral("error"),   QStringLiteral("Müller"),
                    QStringLiteral("receipt"), QStringLiteral("meeting"), QStringLiteral("password"),
                    QStringLiteral("Straße"),  QStringLiteral("café"),    QStringLiteral("total")};
  const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
  while (words.size() < 20000) {
    QString word;
    const int length = 3 + static_cast<int>(random.bounded(8));
    for (int i = 0; i < length; ++i) {
      word += letters.at(static_cast<qsizetype>(random.bounded(26)));
    }
    words << word;
  }
  return words;
}

double msSince(const QElapsedTimer &timer) {
  return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char *argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int count = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 10000;
  QTemporaryDir folder;
  std::vector<IndexedFile> files;
  const QString path = folder.filePath(QStringLiteral("index.sqlite"));
  QRandomGenerator random(42);
  const QStringList words = vocabulary(random);

  QElapsedTimer timer;
  timer.start();
  {
    auto opened = SqliteCaptureIndex::openForWriting(path);
    for (int i = 0; i < count; ++i) {
      // A screen's worth of text: about 25 lines of 12 words.
      QStringList lines;
      for (int line = 0; line < 25; ++line) {
        QStringList lineWords;
        for (int w = 0; w < 12; ++w) {
          // Common words often, rare ones rarely.
          const double pick = random.generateDouble();
          lineWords << words.at(static_cast<qsizetype>(pick * pick * pick * words.size()));
        }
        lines << lineWords.join(QLatin1Char(' '));
      }
      const qint64 time = 1700000000000LL + i * 60000LL;
      const IndexedFile file{QStringLiteral("/captures/Vistel %1.png").arg(i), 500000, time, time};
      opened.index->put(file, {lines.join(QLatin1Char('\n')), {}});
      files.push_back(file);
    }
  }
  std::printf("Indexed %d captures (about 300 words each) in %.1f s\n", count, msSince(timer) / 1000);

  // Opening for writing checks the whole file and its full-text index (on the indexer's
  // thread, never the main one).
  timer.restart();
  SqliteCaptureIndex::openForWriting(path);
  std::printf("Opened and checked for writing in %.0f ms\n", msSince(timer));

  auto reader = SqliteCaptureIndex::openReadOnly(path);
  const QStringList queries{QStringLiteral("inv"),          QStringLiteral("invoice"),       QStringLiteral("mull"),
                            QStringLiteral("error total"),  QStringLiteral("\"total due\""), QStringLiteral("strasse"),
                            QStringLiteral("cafe meeting"), QStringLiteral("zzzzzz")};
  std::printf("\n%-18s %9s %12s %12s\n", "query", "matches", "median ms", "worst ms");
  std::vector<double> all;
  for (const QString &typed : queries) {
    const QString expression = CaptureQuery::parse(typed).ftsExpression();
    std::vector<double> times;
    size_t matches = 0;
    for (int run = 0; run < 21; ++run) {
      timer.restart();
      matches = static_cast<size_t>(reader.index->search(expression, SearchView::mostResults, false).total);
      times.push_back(msSince(timer));
    }
    all.insert(all.end(), times.begin(), times.end());
    std::printf("%-18s %9zu %12.2f %12.2f\n", qPrintable(typed), matches, median(times), worst(times));
  }
  std::printf("All queries: median %.2f ms (goal <= 20 ms)\n", median(all));

  // From a key press in the search window to its list of results (thumbnails follow later).
  FakeDesktop fake;
  HotKeyManager hotKeys(fake.hotKeys);
  Settings settings(fake.preferences, fake.loginItem, hotKeys, fake.eventMonitor, fake.sound);
  // The folder as the index knows it, so the indexer finds nothing to do.
  settings.setSaveFolderPath(QStringLiteral("/captures"));
  fake.captureFiles.files = files;
  SqliteIndexDatabase database(path);
  CaptureIndexer indexer({fake.queue, fake.backgroundVision, fake.captureFiles, fake.workspace, database,
                          fake.indexWork, fake.folderWatch},
                         settings, [] { return false; });
  indexer.start();
  fake.queue.runPending();
  SearchView view({fake.queue, fake.workspace, fake.clipboard, fake.captureFiles}, indexer);
  view.show();
  std::vector<double> keyTimes;
  for (const QString &typed : {QStringLiteral("invoice"), QStringLiteral("error"), QStringLiteral("meeting")}) {
    view.field().clear();
    for (const QChar c : typed) {
      timer.restart();
      view.field().insert(QString(c)); // as a key press types it
      view.waitForSearch();            // the search runs off the main thread
      fake.queue.runPending();
      QApplication::processEvents();
      keyTimes.push_back(msSince(timer));
    }
  }
  std::printf("Key press to results in the window: median %.1f ms, worst %.1f ms over %zu presses, %d results "
              "shown for the last (goal <= 50 ms)\n",
              median(keyTimes), worst(keyTimes), keyTimes.size(), static_cast<int>(view.shownPaths().size()));
  return 0;
}
