// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// `vistel annotate FILE` on a 3840x2160 capture to the editor's first frame on screen, on a
// private 3840x2160 X server, watched from this separate X client: the window mapped, and
// the first of its pixels at the screen's centre (where the editor shows the picture) on
// screen. With no instance running (the command opens the editor in a process of its own)
// and with one running (the command hands the file to it); each for a plain capture and for
// one reopened with the marks the editor kept, ten other marked captures in its store.
// Escape closes the editor between runs. The headless sway rows are in bench/wayland.
//
//   build/bin/vistel_bench_editor [--runs N]
#include "BenchDisplay.h"
#include "BenchSandbox.h"
#include "BenchStatistics.h"
#include "BenchXClient.h"
#include "MarkedCaptures.h"
#include "ScreenContent.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <X11/keysym.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int width = 3840;
constexpr int height = 2160;
constexpr uint32_t backdrop = 0xff00ff; // the root's colour until a window covers it
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

bool waitFor(const std::function<bool()> &condition, int timeoutMs) {
  const auto start = Clock::now();
  while (!condition()) {
    if (msSince(start) > timeoutMs) {
      return false;
    }
    QThread::usleep(300);
  }
  return true;
}

struct Opening {
  double mapped = -1;
  double painted = -1;
};

class Bench {
public:
  QString path(const QString &relative) const { return sandbox_.path(relative); }
  QString capture() const { return path(QStringLiteral("home/Pictures/Vistel/capture.png")); }
  QString marked() const { return path(QStringLiteral("home/Pictures/Vistel/marked.png")); }
  QString editsFolder() const { return path(QStringLiteral("home/.local/share/vistel/edits")); }

  QProcess *start(const QStringList &arguments, const QString &log) {
    auto *process = new QProcess;
    process->setProcessEnvironment(sandbox_.environment());
    process->setStandardOutputFile(path(log), QIODevice::Append);
    process->setStandardErrorFile(path(log), QIODevice::Append);
    process->start(QCoreApplication::applicationDirPath() + QStringLiteral("/vistel"), arguments);
    return process;
  }

  // `vistel annotate FILE` until the editor's first pixels show at the centre, then Escape
  // until they are gone again.
  Opening open(XClient &x, const QString &file) {
    Opening opening;
    x.mapChanges();
    const auto began = Clock::now();
    QProcess *command = start({QStringLiteral("annotate"), file}, QStringLiteral("annotate.log"));
    while (msSince(began) < 10000 && (opening.mapped < 0 || opening.painted < 0)) {
      for (const bool map : x.mapChanges()) {
        if (map && opening.mapped < 0) {
          opening.mapped = msSince(began);
        }
      }
      if (opening.painted < 0 && x.pixel(width / 2, height / 2) != backdrop) {
        opening.painted = msSince(began);
      }
    }
    waitFor(
        [&] {
          x.press({XK_Escape});
          return waitFor([&] { return x.pixel(width / 2, height / 2) == backdrop; }, 500);
        },
        10000);
    command->waitForFinished(10000);
    delete command;
    return opening;
  }

  bool instanceAnswers() const {
    QLocalSocket socket;
    socket.connectToServer(path(QStringLiteral("runtime/vistel/instance.sock")));
    if (!socket.waitForConnected(200)) {
      return false;
    }
    socket.write("{\"verb\":\"ping\"}\n");
    return socket.waitForBytesWritten(500) && socket.waitForReadyRead(2000) && socket.canReadLine();
  }

private:
  BenchSandbox sandbox_;
};

void report(const char *title, const std::vector<Opening> &openings) {
  std::vector<double> mapped, painted;
  for (size_t i = 1; i < openings.size(); ++i) {
    if (openings[i].painted >= 0) {
      mapped.push_back(openings[i].mapped);
      painted.push_back(openings[i].painted);
    }
  }
  std::printf("  %s, %zu runs after the first, medians\n", title, painted.size());
  std::printf("    window mapped              %8.1f ms\n", median(mapped));
  std::printf("    first frame on screen      %8.1f ms   (goal: at most 150 ms; worst %.1f ms)\n", median(painted),
              worst(painted));
  if (!openings.empty()) {
    std::printf("    first run                  %8.1f ms   (not in the median)\n", openings.front().painted);
  }
  if (openings.size() > painted.size() + 1) {
    std::printf("    %zu openings not seen\n", openings.size() - painted.size() - 1);
  }
}

} // namespace

int main(int argc, char *argv[]) {
  int runs = 9;
  for (int i = 1; i + 1 < argc; ++i) {
    if (QByteArray(argv[i]) == "--runs") {
      runs = std::max(1, QByteArray(argv[i + 1]).toInt());
    }
  }
  const pid_t server = startXvfb(width, height);
  if (server < 0) {
    std::fprintf(stderr, "vistel_bench_editor: Xvfb did not start\n");
    return 1;
  }
  int status = 0;
  {
    QGuiApplication app(argc, argv);
    QImage plain(width, height, QImage::Format_RGB32);
    plain.fill(QColor::fromRgb(backdrop));
    showOnRoot(plain);
    Bench bench;
    if (!renderScreenContent(QSize(width, height)).save(bench.capture()) ||
        !QFile::copy(bench.capture(), bench.marked()) || !keepMarkedCaptures(bench.marked(), bench.editsFolder(), 10)) {
      std::fprintf(stderr, "vistel_bench_editor: cannot write the captures\n");
      status = 1;
    } else {
      XClient x;
      x.movePointer(width / 2, height / 2);
      std::printf("`vistel annotate` on a %dx%d capture to the editor's first frame, Xvfb %dx%d, no window manager\n",
                  width, height, width, height);
      const auto openings = [&](const QString &file) {
        std::vector<Opening> all;
        for (int i = 0; i <= runs; ++i) {
          all.push_back(bench.open(x, file));
        }
        return all;
      };
      report("no instance running (the editor's own process)", openings(bench.capture()));
      report("no instance running, reopened with its kept marks", openings(bench.marked()));

      QProcess *instance = bench.start({}, QStringLiteral("vistel.log"));
      if (!waitFor([&] { return bench.instanceAnswers(); }, 30000)) {
        std::printf("  the instance did not start; see %s\n", qPrintable(bench.path(QStringLiteral("vistel.log"))));
        status = 1;
      } else {
        QThread::sleep(2); // its start-up settles
        report("the running instance", openings(bench.capture()));
        report("the running instance, reopened with its kept marks", openings(bench.marked()));
      }
      instance->terminate();
      instance->waitForFinished(5000);
      delete instance;
    }
  }
  kill(server, SIGTERM);
  return status;
}
