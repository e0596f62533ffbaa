// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The editor's goals: repainting per pointer move on a 3840x2160 capture (a pen stroke, a
// moved box and a stroke over a 50 KB pasted text; only the damaged region is painted), the
// memory that takes against the picture's size, and Hide Sensitive Text (recognition plus detection) on a 1920x1080
// terminal-like picture with planted secrets, counting what it finds and what it boxes wrongly.
//
//   QT_QPA_PLATFORM=offscreen build/bin/vistel_bench_annotate [moves]

#include "ScreenContent.h"
#include "annotate/AnnotationCanvas.h"
#include "annotate/SensitiveTextDetector.h"
#include "platform/linux/OpenMpThreadLimit.h"
#include "platform/linux/vision/VisionPipeline.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <vector>

namespace {

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

double percentile95(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[std::min(values.size() - 1, values.size() * 95 / 100)];
}

double peakResidentMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Paints the pending damage the way the event loop does, timed.
double flush(AnnotationCanvas &canvas) {
  QElapsedTimer timer;
  timer.start();
  QCoreApplication::processEvents();
  (void)canvas;
  return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

void repaintBench(int moves) {
  const QImage picture = renderScreenContent(QSize(3840, 2160));
  AnnotationDocument document(picture.size());
  const double beforeMiB = peakResidentMiB();
  AnnotationCanvas canvas(picture, document);
  canvas.resize(3840, 2160);
  canvas.show();
  canvas.zoomToActualPixels();
  QCoreApplication::processEvents();

  std::vector<double> pen;
  Annotation stroke;
  stroke.kind = &Marks::pen();
  stroke.points = {{400, 400}};
  const int id = document.add(stroke);
  flush(canvas);
  for (int i = 1; i <= moves; ++i) {
    document.appendPoint(id, QPointF(400 + i * 7, 400 + (i % 40) * 5));
    pen.push_back(flush(canvas));
  }
  std::vector<double> moved;
  Annotation box;
  box.kind = &Marks::rectangle();
  box.points = {{1000, 800}, {1600, 1200}};
  const int boxId = document.add(box);
  flush(canvas);
  document.beginChange();
  for (int i = 0; i < moves; ++i) {
    document.move(boxId, QPointF(3, 2));
    moved.push_back(flush(canvas));
  }
  document.commitChange();
  // A 50 KB pasted text under a pen stroke: only what the stroke damages is painted again.
  Annotation pasted;
  pasted.kind = &Marks::text();
  pasted.points = {{200, 1300}};
  while (pasted.text.size() < 50'000) {
    pasted.text += QStringLiteral("Lorem ipsum dolor sit amet, consectetur adipiscing elit.");
    pasted.text += pasted.text.size() % 3 ? QLatin1Char(' ') : QLatin1Char('\n');
  }
  QElapsedTimer placing;
  placing.start();
  document.add(pasted);
  flush(canvas);
  const double placed = static_cast<double>(placing.nsecsElapsed()) / 1e6;
  std::vector<double> overText;
  Annotation across;
  across.kind = &Marks::pen();
  across.points = {{300, 1320}};
  const int acrossId = document.add(across);
  flush(canvas);
  for (int i = 1; i <= moves; ++i) {
    document.appendPoint(acrossId, QPointF(300 + i * 7, 1320 + (i % 40) * 5));
    overText.push_back(flush(canvas));
  }
  const double pictureMiB = static_cast<double>(picture.sizeInBytes()) / (1024.0 * 1024.0);
  std::printf("repaint per pointer move at 3840x2160 (goal <= 8 ms)\n");
  std::printf("  pen stroke   median %.2f ms   p95 %.2f ms   (%d moves)\n", median(pen), percentile95(pen), moves);
  std::printf("  moved box    median %.2f ms   p95 %.2f ms\n", median(moved), percentile95(moved));
  std::printf("  50 KB text   placed in %.1f ms; a pen stroke over it: median %.2f ms   p95 %.2f ms\n", placed,
              median(overText), percentile95(overText));
  std::printf("memory: the editor added %.0f MiB peak for a %.0f MiB picture (goal < 4x: %.1fx)\n",
              peakResidentMiB() - beforeMiB, pictureMiB, (peakResidentMiB() - beforeMiB) / pictureMiB);
}

// A terminal and browser page with secrets among ordinary words.
QImage plantedSecrets() {
  QImage image(1920, 1080, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  QFont font(QStringLiteral("DejaVu Sans Mono"));
  font.setPixelSize(18);
  painter.setFont(font);
  painter.setPen(Qt::black);
  const QStringList lines{
      QStringLiteral("$ git log --author jane.doe@example.com --since yesterday"),
      QStringLiteral("commit 4f2a9c1 Merge the release branch into main"),
      QStringLiteral("export AWS_ACCESS_KEY_ID=AKIAIOSFODNN7EXAMPLE"),
      QStringLiteral("token: ghp_16C7e42F292c6912E7710c838347Ae178B4a"),
      QStringLiteral("ssh deploy@203.0.113.42 -p 2222"),
      QStringLiteral("Payment card 4111 1111 1111 1111 expires 12/29"),
      QStringLiteral("Support line +49 30 1234 5678 open weekdays"),
      QStringLiteral("The quick brown fox jumps over the lazy dog"),
      QStringLiteral("Build finished in 42 seconds with 0 warnings"),
  };
  int y = 60;
  for (const QString &line : lines) {
    painter.drawText(60, y, line);
    y += 44;
  }
  return image;
}

void hideSensitiveBench() {
  const QImage picture = plantedSecrets();
  const QStringList planted{QStringLiteral("jane.doe@example.com"),
                            QStringLiteral("AKIAIOSFODNN7EXAMPLE"),
                            QStringLiteral("ghp_"),
                            QStringLiteral("203.0.113.42"),
                            QStringLiteral("4111"),
                            QStringLiteral("+49")};
  VisionPipeline pipeline;
  std::vector<double> times;
  std::vector<SensitiveTextDetector::Hit> hits;
  for (int run = 0; run < 5; ++run) {
    QElapsedTimer timer;
    timer.start();
    const VisionObservations observations = pipeline.run(picture);
    hits = SensitiveTextDetector::find(observations.words);
    times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
  }
  int found = 0;
  for (const QString &secret : planted) {
    found += std::any_of(hits.begin(), hits.end(), [&](const auto &hit) { return hit.text.contains(secret); }) ? 1 : 0;
  }
  int wrong = 0;
  for (const auto &hit : hits) {
    wrong +=
        std::none_of(planted.begin(), planted.end(), [&](const QString &s) { return hit.text.contains(s); }) ? 1 : 0;
  }
  std::printf("Hide Sensitive Text on 1920x1080 (goal <= 1000 ms, every planted secret, no wrong box)\n");
  std::printf("  median %.0f ms   found %d of %lld planted   %d boxes on other words\n", median(times), found,
              static_cast<long long>(planted.size()), wrong);
  for (const auto &hit : hits) {
    std::printf("    %-7s %s\n", qPrintable(SensitiveTextDetector::kindName(hit.kind)), qPrintable(hit.text));
  }
}

} // namespace

int main(int argc, char *argv[]) {
  restartWithSingleThreadedOpenMp(argv);
  QApplication app(argc, argv);
  const int moves = argc > 1 ? std::max(10, std::atoi(argv[1])) : 200;
  repaintBench(moves);
  hideSensitiveBench();
  return 0;
}
