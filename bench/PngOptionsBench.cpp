// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Encodes the same 4K screen-like picture with several PNG settings and prints the
// median time and size of each, to choose the encoder's defaults.
#include "ScreenContent.h"
#include "platform/linux/FastImageEncoder.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

namespace {
// CPU seconds of all threads so far: a figure that other work on the machine disturbs little.
double cpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}
} // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QImage image = renderScreenContent({3840, 2160});
  using F = FastImageEncoder::Filter;
  struct Variant {
    const char *name;
    FastImageEncoder::PngOptions options;
  };
  const Variant variants[] = {
      {"up    1 piece  level 6  ", {F::up, 1, 1.0, 6}},       {"cheap 1 piece  level 6  ", {F::cheapest, 1, 1.0, 6}},
      {"cheap 2 pieces 0.2 lvl 6", {F::cheapest, 2, 0.2, 6}}, {"cheap 2 pieces 0.3 lvl 6", {F::cheapest, 2, 0.3, 6}},
      {"cheap 2 pieces 0.4 lvl 6", {F::cheapest, 2, 0.4, 6}}, {"cheap 2 pieces 0.3 lvl 4", {F::cheapest, 2, 0.3, 4}},
      {"up    2 pieces 0.3 lvl 6", {F::up, 2, 0.3, 6}},       {"cheap 2 pieces 0.0 (fast)", {F::cheapest, 2, 0.0, 6}},
  };
  const int runs = argc > 1 ? std::atoi(argv[1]) : 5;
  for (const Variant &v : variants) {
    FastImageEncoder encoder(v.options);
    std::vector<double> ms, cpu;
    qsizetype size = 0;
    for (int i = 0; i < runs; ++i) {
      QElapsedTimer timer;
      timer.start();
      const double cpuStart = cpuSeconds();
      const auto data = encoder.png(image);
      ms.push_back(timer.nsecsElapsed() / 1e6);
      cpu.push_back((cpuSeconds() - cpuStart) * 1000);
      size = data ? data->size() : -1;
    }
    std::sort(ms.begin(), ms.end());
    std::sort(cpu.begin(), cpu.end());
    std::printf("%s  wall %7.1f ms  cpu %7.1f ms  %6lld KiB\n", v.name, ms[ms.size() / 2], cpu[cpu.size() / 2],
                static_cast<long long>(size / 1024));
  }
  return 0;
}
