// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Text and code recognition: accuracy and speed of Vistel's recognizer on pictures it draws
// itself, beside the tesseract command line and zbarimg on the same files, in one run.
//
//   build/bin/vistel_bench_ocr [runs]     (default 9 runs per picture; medians are printed)

#include "BenchStatistics.h"
#include "fixtures/RecognitionFixtures.h"
#include "platform/linux/OpenMpThreadLimit.h"
#include "platform/linux/vision/VisionPipeline.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

using RecognitionFixtures::characterAccuracy;
using RecognitionFixtures::Fixture;

// CPU time of this thread: what the recognition costs when the machine is busy with other work.
double threadCpuMs() {
  timespec now{};
  // This clock counts the calling thread alone, so work handed to other threads would not show.
  // Its starting point does not matter, since callers subtract two readings.
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct PeerRun {
  QString output;
  double ms = 0;
};

// The timer starts before the process does, so launching and loading are part of the time. A
// program that cannot be started yields empty output, which is then scored like any other reading;
// the wait ends after 60 seconds at the latest.
PeerRun runPeer(const QString &program, const QStringList &arguments) {
  QProcess process;
  QElapsedTimer timer;
  timer.start();
  process.start(program, arguments);
  process.waitForFinished(60000);
  PeerRun run;
  run.ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
  run.output = QString::fromUtf8(process.readAllStandardOutput());
  return run;
}

QString joinLines(const VisionObservations &observations) {
  QStringList lines;
  for (const auto &line : observations.textLines) {
    if (line) {
      lines.append(*line);
    }
  }
  return lines.join(QLatin1Char('\n'));
}

// Keeps the order and any duplicates, which codeScore then matches one by one.
QStringList codesOf(const VisionObservations &observations) {
  QStringList codes;
  for (const auto &code : observations.codes) {
    if (code) {
      codes.append(*code);
    }
  }
  return codes;
}

// Found codes against the expected ones, order aside: "2/2", or "1/2 +1" with one extra.
QString codeScore(const QStringList &expected, QStringList found) {
  int right = 0;
  for (const QString &code : expected) {
    // Each match is taken out of the list, so one found code cannot satisfy two equal expected
    // ones: A and A expected with a single A found gives "1/2". Whatever remains at the end is the
    // count of extras.
    if (found.removeOne(code)) {
      ++right;
    }
  }
  QString score = QStringLiteral("%1/%2").arg(right).arg(expected.size());
  if (!found.isEmpty()) {
    score += QStringLiteral(" +%1").arg(found.size());
  }
  return score;
}

QString percent(const Fixture &fixture, const QString &text) {
  // A picture without text has no characters to measure against, so the result is a word instead:
  // blank output is "(none)", anything else "junk".
  if (fixture.text.isEmpty()) {
    return text.trimmed().isEmpty() ? QStringLiteral("(none)") : QStringLiteral("junk");
  }
  return QString::number(100 * characterAccuracy(fixture.text, text), 'f', 1) + QLatin1Char('%');
}

} // namespace

int main(int argc, char *argv[]) {
  restartWithSingleThreadedOpenMp(argv);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 9;

  QElapsedTimer timer;
  timer.start();
  // Constructed once, between the two timer readings, and reused for every picture, so its set-up
  // cost stays out of the per-picture times.
  VisionPipeline pipeline;
  const double initMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
  std::printf("Vistel recognizer: Tesseract LSTM (eng) and ZXing-cpp; OMP_THREAD_LIMIT=%s; language data "
              "loaded in %.0f ms\n\n",
              qgetenv("OMP_THREAD_LIMIT").constData(), initMs);
  std::printf("%-24s | %9s %6s %8s %8s | %9s %8s | %7s %8s\n", "picture", "Vistel", "codes", "ms", "cpu ms",
              "tesseract", "ms", "zbarimg", "ms");
  std::printf("%s\n", QString(109, QLatin1Char('-')).toLatin1().constData());

  QTemporaryDir folder;
  double size13Expected = 0;
  double size13Errors = 0;
  double cli13Errors = 0;
  // Starts true and is cleared by the first text picture on which the command line does better;
  // nothing sets it back.
  bool vistelAtLeastAsGood = true;
  for (const Fixture &fixture : RecognitionFixtures::all()) {
    const QString file = folder.filePath(QString(fixture.name).replace(QLatin1Char(' '), QLatin1Char('_')) + ".png");
    // PNG is lossless, so the peers read the same pixels that the pipeline gets from memory.
    fixture.image.save(file);

    std::vector<double> times;
    std::vector<double> cpuTimes;
    VisionObservations observations;
    for (int run = 0; run < runs; ++run) {
      timer.restart();
      // Read inside the wall clock span, and read again before the wall time is taken, so both
      // figures cover the same call.
      const double cpuStart = threadCpuMs();
      // Overwritten on each run: the accuracy and codes shown come from the last one, the times
      // from all of them.
      observations = pipeline.run(fixture.image);
      cpuTimes.push_back(threadCpuMs() - cpuStart);
      times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    const QString text = joinLines(observations);
    // With "stdout" as its output name, tesseract prints the text instead of writing a file next
    // to the picture.
    const PeerRun cli = runPeer(QStringLiteral("tesseract"), {file, QStringLiteral("stdout")});
    const PeerRun zbar = runPeer(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), QStringLiteral("--raw"), file});
    // The output ends in a newline, which would otherwise leave an empty last entry and be counted
    // as an extra code.
    const QStringList zbarCodes = zbar.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);

    std::printf("%-24s | %9s %6s %8.1f %8.1f | %9s %8.1f | %7s %8.1f\n", qPrintable(fixture.name),
                qPrintable(percent(fixture, text)), qPrintable(codeScore(fixture.codes, codesOf(observations))),
                median(times), median(cpuTimes), qPrintable(percent(fixture, cli.output)), cli.ms,
                qPrintable(codeScore(fixture.codes, zbarCodes)), zbar.ms);
    // The small margin keeps a tie from being lost to floating-point rounding. Pictures without
    // text are left out, as there is nothing to compare.
    if (!fixture.text.isEmpty() &&
        characterAccuracy(fixture.text, text) + 1e-9 < characterAccuracy(fixture.text, cli.output)) {
      vistelAtLeastAsGood = false;
    }
    // Accuracies are turned back into character errors so that long texts weigh more: 200
    // characters at 0.97 add 6 errors. Both programs share the same expected total.
    if (fixture.pixelSize == 13) {
      const double length = static_cast<double>(fixture.text.size());
      size13Expected += length;
      size13Errors += length * (1 - characterAccuracy(fixture.text, text));
      cli13Errors += length * (1 - characterAccuracy(fixture.text, cli.output));
    }
    // Being set is enough, even to an empty value; both readings are then printed with their lines
    // joined by bars.
    if (qEnvironmentVariableIsSet("VISTEL_BENCH_SHOW")) {
      std::printf("    Vistel:    %s\n    tesseract: %s\n", qPrintable(text.split('\n').join(" | ")),
                  qPrintable(cli.output.trimmed().split('\n').join(" | ")));
    }
  }
  std::printf("\n13 px set (both themes): Vistel %.1f%% of characters right, tesseract command line %.1f%% "
              "(goal >= 98%%)\n",
              100 * (1 - size13Errors / size13Expected), 100 * (1 - cli13Errors / size13Expected));
  std::printf("Vistel at least as accurate as the tesseract command line on every text picture: %s\n",
              vistelAtLeastAsGood ? "yes" : "NO");
  // Stays at zero if the load cannot be read. Only the first value, the one-minute average, is
  // printed, so on a long benchmark it reflects the end of it.
  double load[3] = {};
  getloadavg(load, 3);
  std::printf("Times are medians of %d warm runs for Vistel (language data already loaded): wall clock and the\n"
              "thread's CPU time; the peers are whole processes, start and data loading included, wall clock.\n"
              "Goals: two lines 1000x300 <= 300 ms, QR code alone <= 30 ms. Load average during the run: %.1f\n",
              runs, load[0]);
  // Missed goals and a "NO" above are only printed; they do not change the exit status.
  return 0;
}
