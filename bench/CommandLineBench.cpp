// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Vistel from the outside, as a user meets it, beside its peers in one run on a private
// 3840x2160 X server showing screen-like content:
//   - full screen to a PNG file by a whole process, start to exit: `vistel capture
//     screen`, scrot, maim and flameshot;
//   - a hot key pressed through XTest to the selection overlay mapped and its first
//     pixels on screen, watched from this separate X client;
//   - a hot key to the full-screen file written in the save folder (inotify);
//   - the resident memory of a running Vistel and of a running flameshot, settled after
//     start-up and again after one capture.
// With --soak N it instead asks one running instance for N full-screen captures through
// the command line and checks that every one was written under its own name, and how
// much the instance's memory grew. Run it through bench/run (which also provides the
// session bus flameshot needs).
//
//   build/bin/vistel_bench_cli [--runs N] [--soak N]
#include "BenchDisplay.h"
#include "BenchSandbox.h"
#include "BenchStatistics.h"
#include "BenchXClient.h"
#include "ScreenContent.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLocalSocket>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <X11/keysym.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>

namespace {

constexpr int width = 3840;
constexpr int height = 2160;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

QString vistelBinary() {
  return QCoreApplication::applicationDirPath() + QStringLiteral("/vistel");
}

using Sandbox = BenchSandbox;

struct Run {
  double ms = -1;
  QString error; // the first line the program printed on failure
};

// Runs a program to its end; its wall time from start to exit.
Run timeProcess(const Sandbox &sandbox, const QString &program, const QStringList &arguments) {
  QProcess process;
  process.setProcessEnvironment(sandbox.environment());
  process.setProcessChannelMode(QProcess::MergedChannels);
  const auto start = Clock::now();
  process.start(program, arguments);
  if (!process.waitForFinished(20000)) {
    process.kill();
    process.waitForFinished();
    return {-1, QStringLiteral("no end after 20 s")};
  }
  const double ms = msSince(start);
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    const QString output = QString::fromLocal8Bit(process.readAll()).trimmed();
    return {-1, output.section(QLatin1Char('\n'), 0, 0)};
  }
  return {ms, {}};
}

qint64 rssKiB(qint64 pid) {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) {
    return -1;
  }
  for (const QByteArray &line : status.readAll().split('\n')) {
    if (line.startsWith("VmRSS:")) {
      return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
  }
  return -1;
}

// A long-running program started here and ended by its pid.
class Daemon {
public:
  Daemon(const Sandbox &sandbox, const QString &program, const QStringList &arguments) {
    process_.setProcessEnvironment(sandbox.environment());
    process_.setStandardOutputFile(sandbox.path(QFileInfo(program).fileName() + QStringLiteral(".log")));
    process_.setStandardErrorFile(sandbox.path(QFileInfo(program).fileName() + QStringLiteral(".log")));
    process_.start(program, arguments);
    process_.waitForStarted();
  }
  ~Daemon() {
    if (process_.state() != QProcess::NotRunning) {
      process_.terminate();
      if (!process_.waitForFinished(3000)) {
        process_.kill();
        process_.waitForFinished();
      }
    }
  }
  Daemon(const Daemon &) = delete;
  Daemon &operator=(const Daemon &) = delete;
  qint64 pid() const { return process_.processId(); }
  bool running() const { return process_.state() == QProcess::Running; }

private:
  QProcess process_;
};

// Whether the running Vistel answers on its socket; it does once its start-up is over.
bool vistelAnswers(const Sandbox &sandbox) {
  QLocalSocket socket;
  socket.connectToServer(sandbox.path(QStringLiteral("runtime/vistel/instance.sock")));
  if (!socket.waitForConnected(200)) {
    return false;
  }
  socket.write("{\"verb\":\"ping\"}\n");
  return socket.waitForBytesWritten(500) && socket.waitForReadyRead(2000) && socket.canReadLine();
}

bool waitFor(const std::function<bool()> &condition, int timeoutMs) {
  const auto start = Clock::now();
  while (!condition()) {
    if (msSince(start) > timeoutMs) {
      return false;
    }
    QThread::usleep(500);
  }
  return true;
}

// The brightest pixel of a coarse grid away from the pointer: the overlay's faint veil
// changes it visibly the moment the overlay is painted.
QPoint brightPixel(const QImage &content) {
  QPoint best(width / 2, height / 2);
  int bestValue = -1;
  for (int y = 100; y < height - 100; y += 37) {
    for (int x = 100; x < width - 100; x += 41) {
      const QRgb rgb = content.pixel(x, y);
      const int value = std::min({qRed(rgb), qGreen(rgb), qBlue(rgb)});
      if (value > bestValue && (x > 400 || y > 400)) {
        bestValue = value;
        best = {x, y};
      }
    }
  }
  return best;
}

QStringList filesIn(const QString &folder) {
  return QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
}

// Waits for a file to be renamed into or closed in `folder`, watched with inotify.
class FolderWatch {
public:
  explicit FolderWatch(const QString &folder) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    inotify_add_watch(fd_, QFile::encodeName(folder).constData(), IN_MOVED_TO | IN_CLOSE_WRITE);
  }
  ~FolderWatch() { close(fd_); }
  FolderWatch(const FolderWatch &) = delete;
  FolderWatch &operator=(const FolderWatch &) = delete;
  void drain() {
    char buffer[4096];
    while (read(fd_, buffer, sizeof buffer) > 0) {
    }
  }
  // True when a file arrived within the time, ignoring the temporary ".name.XXXXXX" files.
  bool waitForFile(int timeoutMs) {
    const auto start = Clock::now();
    char buffer[4096] __attribute__((aligned(8)));
    while (msSince(start) < timeoutMs) {
      const ssize_t count = read(fd_, buffer, sizeof buffer);
      for (ssize_t at = 0; at < count;) {
        const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
        if (event->len > 0 && event->name[0] != '.') {
          return true;
        }
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
      if (count <= 0) {
        QThread::usleep(200);
      }
    }
    return false;
  }

private:
  int fd_;
};

// Settles after start-up or after a capture: the card peeks for 8 s.
void settle(int seconds) {
  QThread::sleep(static_cast<unsigned long>(seconds));
}

// A running Vistel, settled after its start-up; none, and a word where to look, when it
// did not start.
std::unique_ptr<Daemon> startVistel(const Sandbox &sandbox) {
  auto vistel = std::make_unique<Daemon>(sandbox, vistelBinary(), QStringList{});
  if (!waitFor([&] { return vistelAnswers(sandbox); }, 30000)) {
    std::printf("vistel did not start; see %s\n", qPrintable(sandbox.path(QStringLiteral("vistel.log"))));
    return nullptr;
  }
  settle(3);
  return vistel;
}

int fullRun(const Sandbox &sandbox, const QImage &content, int runs) {
  int result = 0;
  const bool haveScrot = !QStandardPaths::findExecutable(QStringLiteral("scrot")).isEmpty();
  const bool haveMaim = !QStandardPaths::findExecutable(QStringLiteral("maim")).isEmpty();
  const bool haveFlameshot = !QStandardPaths::findExecutable(QStringLiteral("flameshot")).isEmpty();
  const QString out = sandbox.path(QStringLiteral("out"));

  // 1. Full screen to PNG, whole processes.
  std::vector<double> vistel, scrot, maim, flameshot;
  QString vistelError, scrotError, maimError, flameshotError;
  bool exact = false;
  qint64 vistelBytes = 0, scrotBytes = 0, maimBytes = 0, flameshotBytes = 0;
  for (int i = 0; i < runs; ++i) {
    const QString file = QStringLiteral("%1/vistel-%2.png").arg(out).arg(i);
    const Run v = timeProcess(sandbox, vistelBinary(),
                              {QStringLiteral("capture"), QStringLiteral("screen"), QStringLiteral("--output"), file});
    if (v.ms >= 0) {
      vistel.push_back(v.ms);
      vistelBytes = QFileInfo(file).size();
      if (i == 0) {
        exact = QImage(file).convertToFormat(QImage::Format_RGB32) == content;
      }
    } else {
      vistelError = v.error;
    }
    if (haveScrot) {
      const QString f = QStringLiteral("%1/scrot-%2.png").arg(out).arg(i);
      const Run r = timeProcess(sandbox, QStringLiteral("scrot"), {QStringLiteral("-o"), f});
      (r.ms >= 0 ? (scrot.push_back(r.ms), void()) : (scrotError = r.error, void()));
      scrotBytes = QFileInfo(f).size();
    }
    if (haveMaim) {
      const QString f = QStringLiteral("%1/maim-%2.png").arg(out).arg(i);
      const Run r = timeProcess(sandbox, QStringLiteral("maim"), {QStringLiteral("-u"), f});
      (r.ms >= 0 ? (maim.push_back(r.ms), void()) : (maimError = r.error, void()));
      maimBytes = QFileInfo(f).size();
    }
    if (haveFlameshot) {
      const QString folder = QStringLiteral("%1/flameshot-%2").arg(out).arg(i);
      QDir().mkpath(folder);
      const Run r =
          timeProcess(sandbox, QStringLiteral("flameshot"), {QStringLiteral("full"), QStringLiteral("-p"), folder});
      const QStringList written = filesIn(folder);
      if (r.ms >= 0 && !written.isEmpty()) {
        flameshot.push_back(r.ms);
        flameshotBytes = QFileInfo(folder + QLatin1Char('/') + written.first()).size();
      } else {
        flameshotError = r.ms >= 0 ? QStringLiteral("exited 0 but wrote no file") : r.error;
      }
    }
  }
  const double v = median(vistel);
  std::printf("\nFull screen %dx%d to a PNG file, whole process from start to exit, %d runs, medians\n", width, height,
              runs);
  if (vistel.empty()) {
    std::printf("  vistel capture screen        failed: %s\n", qPrintable(vistelError));
    result = 1;
  } else {
    std::printf("  %-28s %8.1f ms   %lld KiB, pixels exact: %s\n", "vistel capture screen", v,
                static_cast<long long>(vistelBytes / 1024), exact ? "yes" : "NO");
  }
  const auto peer = [&](const char *name, bool present, const std::vector<double> &times, const QString &error,
                        qint64 bytes) {
    if (!present) {
      std::printf("  %-28s  not installed\n", name);
    } else if (times.empty()) {
      std::printf("  %-28s  failed: %s\n", name, qPrintable(error));
    } else {
      std::printf("  %-28s %8.1f ms   %lld KiB, ratio vistel/%s %.2f\n", name, median(times),
                  static_cast<long long>(bytes / 1024), name, v / median(times));
    }
  };
  peer("scrot", haveScrot, scrot, scrotError, scrotBytes);
  peer("maim", haveMaim, maim, maimError, maimBytes);
  peer("flameshot", haveFlameshot, flameshot, flameshotError, flameshotBytes);
  if (!exact) {
    result = 1;
  }

  // 2. and 3. The running instance, driven by hot keys.
  std::unique_ptr<Daemon> instance = startVistel(sandbox);
  if (!instance) {
    return 1;
  }
  const qint64 idle = rssKiB(instance->pid());
  XClient x;
  x.movePointer(200, 200);
  FolderWatch watch(sandbox.saveFolder());
  x.press({XK_Control_L, XK_Shift_L, XK_3});
  watch.waitForFile(10000);
  settle(10);
  const qint64 afterCapture = rssKiB(instance->pid());

  const QPoint probe = brightPixel(content);
  std::vector<double> mapped, painted;
  double firstPainted = -1;
  int missed = 0;
  for (int i = 0; i < runs + 4; ++i) {
    const uint32_t before = x.pixel(probe.x(), probe.y());
    x.mapChanges();
    const auto start = Clock::now();
    x.press({XK_Control_L, XK_Shift_L, XK_4});
    double mapMs = -1, paintMs = -1;
    while (msSince(start) < 3000 && (mapMs < 0 || paintMs < 0)) {
      for (const bool map : x.mapChanges()) {
        if (map && mapMs < 0) {
          mapMs = msSince(start);
        }
      }
      if (paintMs < 0 && x.pixel(probe.x(), probe.y()) != before) {
        paintMs = msSince(start);
      }
    }
    if (mapMs < 0 || paintMs < 0) {
      ++missed;
    } else if (i == 0) { // the first opening builds the overlays
      firstPainted = paintMs;
    } else {
      mapped.push_back(mapMs);
      painted.push_back(paintMs);
    }
    x.press({XK_Escape});
    waitFor([&] { return x.pixel(probe.x(), probe.y()) == before; }, 3000);
    QThread::msleep(150);
  }
  std::printf("\nHot key (XTest, from this client) to the selection overlay, %zu runs after the first, medians\n",
              mapped.size());
  std::printf("  window mapped                %8.1f ms\n", median(mapped));
  std::printf("  first pixels on screen       %8.1f ms   (goal: at most 30 ms)%s\n", median(painted),
              missed > 0 ? qPrintable(QStringLiteral("  %1 openings not seen").arg(missed)) : "");
  if (firstPainted >= 0) {
    std::printf("  first opening, which builds the overlays: first pixels %.1f ms (not in the median)\n", firstPainted);
  }

  const qint64 afterOverlays = rssKiB(instance->pid());
  std::vector<double> toFile;
  for (int i = 0; i < runs; ++i) {
    watch.drain();
    const auto start = Clock::now();
    x.press({XK_Control_L, XK_Shift_L, XK_3});
    if (watch.waitForFile(10000)) {
      toFile.push_back(msSince(start));
    }
    QThread::msleep(300);
  }
  std::printf("\nHot key to the full-screen PNG in the save folder (inotify), %zu of %d runs, median\n", toFile.size(),
              runs);
  std::printf("  vistel                       %8.1f ms\n", median(toFile));

  settle(10);
  const qint64 afterAll = rssKiB(instance->pid());
  instance.reset();

  // 4. flameshot beside it.
  qint64 flameshotIdle = -1, flameshotAfter = -1;
  QString flameshotNote;
  if (haveFlameshot) {
    Daemon daemon(sandbox, QStringLiteral("flameshot"), {});
    settle(3);
    if (daemon.running()) {
      flameshotIdle = rssKiB(daemon.pid());
      const QString folder = sandbox.path(QStringLiteral("out/flameshot-daemon"));
      QDir().mkpath(folder);
      const Run r =
          timeProcess(sandbox, QStringLiteral("flameshot"), {QStringLiteral("full"), QStringLiteral("-p"), folder});
      settle(3);
      flameshotAfter = daemon.running() ? rssKiB(daemon.pid()) : -1;
      if (r.ms < 0 || filesIn(folder).isEmpty()) {
        flameshotNote = QStringLiteral(" (its capture through the running one failed: %1)").arg(r.error);
      }
    } else {
      flameshotNote = QStringLiteral(" (the tray program ended on its own on this headless server)");
    }
  }
  std::printf("\nResident memory (VmRSS), settled 3 s after start-up, and 10 s after one full-screen capture\n");
  std::printf("  vistel     idle %7.1f MiB   after a capture %7.1f MiB\n", idle / 1024.0, afterCapture / 1024.0);
  std::printf("             after %d area overlays %.1f MiB, after %d more captures %.1f MiB\n", runs + 4,
              afterOverlays / 1024.0, runs, afterAll / 1024.0);
  if (haveFlameshot) {
    std::printf("  flameshot  idle %7.1f MiB   after a capture %7.1f MiB%s\n", flameshotIdle / 1024.0,
                flameshotAfter / 1024.0, qPrintable(flameshotNote));
    if (flameshotIdle > 0) {
      std::printf("  ratio vistel/flameshot idle %.2f (goal: below 1)\n", double(idle) / double(flameshotIdle));
    }
  }
  return result;
}

int soak(const Sandbox &sandbox, int captures) {
  const std::unique_ptr<Daemon> instance = startVistel(sandbox);
  if (!instance) {
    return 1;
  }
  const qint64 idle = rssKiB(instance->pid());
  const QString folder = sandbox.saveFolder();
  qint64 first = -1;
  int failedCommands = 0, lost = 0;
  const auto start = Clock::now();
  for (int i = 0; i < captures; ++i) {
    const Run said = timeProcess(sandbox, vistelBinary(), {QStringLiteral("screen")});
    if (said.ms < 0) {
      ++failedCommands;
      std::printf("  capture %d: %s\n", i + 1, qPrintable(said.error));
    }
    if (!waitFor([&] { return filesIn(folder).size() >= static_cast<qsizetype>(i + 1 - lost); }, 10000)) {
      ++lost;
    }
    if (i == 0) {
      settle(10);
      first = rssKiB(instance->pid());
    }
  }
  const double seconds = msSince(start) / 1000;
  settle(10);
  const qint64 last = rssKiB(instance->pid());
  const QStringList names = filesIn(folder);
  const std::set<QString> distinct(names.begin(), names.end());
  int empty = 0;
  for (const QString &name : names) {
    empty += QFileInfo(folder + QLatin1Char('/') + name).size() == 0 ? 1 : 0;
  }
  const auto numbered = std::count_if(names.begin(), names.end(),
                                      [](const QString &name) { return name.contains(QStringLiteral(" (")); });
  std::printf("\nSoak: %d full-screen captures through `vistel screen` against one running instance (%.0f s)\n",
              captures, seconds);
  std::printf("  files written %lld (distinct %zu, empty %d, with a \" (n)\" suffix %lld), commands failed %d, "
              "waits timed out %d\n",
              static_cast<long long>(names.size()), distinct.size(), empty, static_cast<long long>(numbered),
              failedCommands, lost);
  std::printf("  RSS idle %.1f MiB, after the first capture %.1f MiB, after the last %.1f MiB: growth %.2f MiB "
              "(goal: under 5 MB)\n",
              idle / 1024.0, first / 1024.0, last / 1024.0, (last - first) / 1024.0);
  const bool ok = names.size() == captures && static_cast<int>(distinct.size()) == captures && empty == 0 &&
                  failedCommands == 0 && (last - first) * 1024 < 5000000; // KiB against 5 MB
  std::printf("  %s\n", ok ? "all written, none lost or replaced" : "NOT all as expected");
  return ok ? 0 : 1;
}

} // namespace

int main(int argc, char **argv) {
  int runs = 9;
  int soakCaptures = 0;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    (name == "--soak" ? soakCaptures : runs) = std::max(1, std::atoi(argv[i + 1]));
  }
  const pid_t xvfb = startXvfb(width, height);
  if (xvfb <= 0) {
    std::fprintf(stderr, "Xvfb did not start\n");
    return 1;
  }
  // This process only draws pictures; the programs measured talk to the X server.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int result = 0;
  {
    QGuiApplication app(argc, argv);
    const QImage content = renderScreenContent({width, height}).convertToFormat(QImage::Format_RGB32);
    if (!showOnRoot(content)) {
      std::fprintf(stderr, "could not show the picture\n");
      result = 1;
    } else {
      Sandbox sandbox;
      result = soakCaptures > 0 ? soak(sandbox, soakCaptures) : fullRun(sandbox, content, runs);
    }
  }
  kill(xvfb, SIGTERM);
  waitpid(xvfb, nullptr, 0);
  return result;
}
