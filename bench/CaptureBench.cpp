// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Full-screen capture of a 3840x2160 screen with screen-like content, from the grab's
// start to the PNG file written, against scrot and maim doing the same on the same
// screen in the same run. Prints medians, sizes and ratios.
//
//   build/bin/vistel_bench_capture [runs]
#include "BenchDisplay.h"
#include "BenchStatistics.h"
#include "ScreenContent.h"
#include "capture/ScreenGrabber.h"
#include "hotkeys/HotKeyManager.h"
#include "platform/EventMonitor.h"
#include "platform/LoginItemService.h"
#include "platform/MemoryPreferences.h"
#include "platform/SoundPlayer.h"
#include "platform/linux/FastImageEncoder.h"
#include "platform/linux/LinuxWorkspace.h"
#include "platform/qt/QtMainQueue.h"
#include "platform/qt/QtScreens.h"
#include "platform/x11/X11ScreenCapture.h"
#include "settings/Settings.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

constexpr int width = 3840;
constexpr int height = 2160;

class NoLoginItem : public LoginItemService {
public:
  bool isEnabled() const override { return false; }
  std::optional<QString> registerItem() override { return std::nullopt; }
  std::optional<QString> unregisterItem() override { return std::nullopt; }
};
class NoHotKeys : public HotKeyService {
public:
  void installHandler(Handler /*handler*/) override {}
  std::optional<HotKeyRef> registerHotKey(uint32_t /*keyCode*/, uint32_t /*modifiers*/, HotKeyID /*id*/) override {
    return std::nullopt;
  }
  void unregisterHotKey(HotKeyRef /*ref*/) override {}
  bool isRegistered(uint32_t /*keyCode*/, uint32_t /*modifiers*/) const override { return false; }
};
class NoKeys : public EventMonitor {
public:
  MonitorToken addLocalMonitor(uint64_t /*mask*/, Handler /*handler*/) override { return 0; }
  void removeMonitor(MonitorToken /*token*/) override {}
};
class NoSound : public SoundPlayer {
public:
  void playShutter() override {}
  void beep() override {}
};

// CPU milliseconds used so far by this process (all threads) or by its ended children:
// a figure that other work on a busy machine disturbs far less than wall time. The X
// server's own work is in neither.
double cpuMs(int who) {
  rusage usage{};
  getrusage(who, &usage);
  return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

// Runs a command to its end; milliseconds, or -1 on failure.
double timeCommand(const QString &program, const QStringList &arguments) {
  QElapsedTimer timer;
  timer.start();
  const int status = QProcess::execute(program, arguments);
  return status == 0 ? timer.nsecsElapsed() / 1e6 : -1;
}

} // namespace

int main(int argc, char **argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
  const pid_t xvfb = startXvfb(width, height);
  if (xvfb <= 0) {
    std::fprintf(stderr, "Xvfb did not start\n");
    return 1;
  }
  qputenv("QT_QPA_PLATFORM", "xcb");
  int result = 0;
  {
    QGuiApplication app(argc, argv);
    const QImage content = renderScreenContent({width, height});
    if (!showOnRoot(content)) {
      std::fprintf(stderr, "could not show the picture\n");
      kill(xvfb, SIGTERM);
      return 1;
    }
    QTemporaryDir folder;
    QtMainQueue queue;
    X11ScreenCapture service(queue);
    MemoryPreferences preferences;
    NoLoginItem loginItem;
    NoHotKeys hotKeyService;
    HotKeyManager hotKeys(hotKeyService);
    NoKeys keys;
    NoSound sound;
    Settings settings(preferences, loginItem, hotKeys, keys, sound);
    ScreenGrabber grabber(service, settings);
    FastImageEncoder encoder;
    LinuxWorkspace workspace;
    const ScreenInfo screen = QtScreens().screens().front();

    std::vector<double> vistel, vistelGrab, vistelJpeg, scrot, maim, vistelCpu, scrotCpu, maimCpu;
    qint64 vistelBytes = 0, jpegBytes = 0, scrotBytes = 0, maimBytes = 0;
    bool exact = true;
    const bool haveScrot = !QStandardPaths::findExecutable(QStringLiteral("scrot")).isEmpty();
    const bool haveMaim = !QStandardPaths::findExecutable(QStringLiteral("maim")).isEmpty();
    for (int i = 0; i < runs; ++i) {
      // Vistel: grab, encode, write a new file.
      QElapsedTimer timer;
      timer.start();
      const double cpuStart = cpuMs(RUSAGE_SELF);
      QEventLoop loop;
      QImage grabbed;
      double grabMs = 0;
      grabber.captureArea(screen.frame, screen, [&](GrabResult r) {
        grabMs = timer.nsecsElapsed() / 1e6;
        if (auto *image = std::get_if<QImage>(&r)) {
          grabbed = *image;
        }
        loop.quit();
      });
      loop.exec();
      const auto png = encoder.png(grabbed);
      const QString path = folder.filePath(QStringLiteral("vistel-%1.png").arg(i));
      const bool written = png && workspace.writeNewFile(path, *png).status == Workspace::WriteResult::Status::written;
      vistel.push_back(timer.nsecsElapsed() / 1e6);
      vistelCpu.push_back(cpuMs(RUSAGE_SELF) - cpuStart);
      vistelGrab.push_back(grabMs);
      if (!written) {
        std::fprintf(stderr, "Vistel could not write %s\n", qPrintable(path));
        result = 1;
      }
      vistelBytes = QFileInfo(path).size();
      if (i == 0) {
        exact = QImage(path).convertToFormat(QImage::Format_RGB32) == content;
      }
      timer.restart();
      const auto jpeg = encoder.jpeg(grabbed, 0.92);
      vistelJpeg.push_back(timer.nsecsElapsed() / 1e6);
      jpegBytes = jpeg ? jpeg->size() : 0;

      if (haveScrot) {
        const QString out = folder.filePath(QStringLiteral("scrot-%1.png").arg(i));
        const double before = cpuMs(RUSAGE_CHILDREN);
        scrot.push_back(timeCommand(QStringLiteral("scrot"), {QStringLiteral("-o"), out}));
        scrotCpu.push_back(cpuMs(RUSAGE_CHILDREN) - before);
        scrotBytes = QFileInfo(out).size();
      }
      if (haveMaim) {
        const QString out = folder.filePath(QStringLiteral("maim-%1.png").arg(i));
        const double before = cpuMs(RUSAGE_CHILDREN);
        maim.push_back(timeCommand(QStringLiteral("maim"), {QStringLiteral("-u"), out}));
        maimCpu.push_back(cpuMs(RUSAGE_CHILDREN) - before);
        maimBytes = QFileInfo(out).size();
      }
    }
    const double v = median(vistel);
    std::printf("Full screen %dx%d, %d runs, medians (grab start to PNG file written)\n", width, height, runs);
    std::printf("  vistel   %7.1f ms  %6lld KiB  (grab %.1f ms; cpu %.1f ms; pixels exact: %s)\n", v,
                static_cast<long long>(vistelBytes / 1024), median(vistelGrab), median(vistelCpu),
                exact ? "yes" : "NO");
    std::printf("  vistel JPEG q0.92 encode %6.1f ms  %6lld KiB\n", median(vistelJpeg),
                static_cast<long long>(jpegBytes / 1024));
    if (haveScrot) {
      std::printf("  scrot cpu %.1f ms, vistel/scrot cpu ratio %.2f\n", median(scrotCpu),
                  median(vistelCpu) / median(scrotCpu));
      std::printf("  scrot    %7.1f ms  %6lld KiB   time ratio vistel/scrot %.2f, size ratio %.2f\n", median(scrot),
                  static_cast<long long>(scrotBytes / 1024), v / median(scrot),
                  double(vistelBytes) / double(std::max<qint64>(1, scrotBytes)));
    }
    if (haveMaim) {
      std::printf("  maim cpu %.1f ms, vistel/maim cpu ratio %.2f\n", median(maimCpu),
                  median(vistelCpu) / median(maimCpu));
      std::printf("  maim -u  %7.1f ms  %6lld KiB   time ratio vistel/maim  %.2f, size ratio %.2f\n", median(maim),
                  static_cast<long long>(maimBytes / 1024), v / median(maim),
                  double(vistelBytes) / double(std::max<qint64>(1, maimBytes)));
    }
    if (!exact) {
      result = 1;
    }
  }
  kill(xvfb, SIGTERM);
  waitpid(xvfb, nullptr, 0);
  return result;
}
