// Encodes the same 4K screen-like picture with several PNG settings and prints the
// median time and size of each, to choose the encoder's defaults.
#include "ScreenContent.h"
#include "platform/linux/FastImageEncoder.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <zlib.h>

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
      {"none  z1 1 thread ", {F::none, 1, Z_DEFAULT_STRATEGY, 1}},
      {"up    z1 1 thread ", {F::up, 1, Z_DEFAULT_STRATEGY, 1}},
      {"sub   z1 1 thread ", {F::sub, 1, Z_DEFAULT_STRATEGY, 1}},
      {"paeth z1 1 thread ", {F::paeth, 1, Z_DEFAULT_STRATEGY, 1}},
      {"up    rle 1 thread", {F::up, 1, Z_RLE, 1}},
      {"none  z1 2 threads", {F::none, 1, Z_DEFAULT_STRATEGY, 2}},
      {"none  z2 2 threads", {F::none, 2, Z_DEFAULT_STRATEGY, 2}},
      {"up    z1 2 threads", {F::up, 1, Z_DEFAULT_STRATEGY, 2}},
      {"up    z2 2 threads", {F::up, 2, Z_DEFAULT_STRATEGY, 2}},
      {"up    z3 2 threads", {F::up, 3, Z_DEFAULT_STRATEGY, 2}},
      {"up    z4 2 threads", {F::up, 4, Z_DEFAULT_STRATEGY, 2}},
      {"up    z5 2 threads", {F::up, 5, Z_DEFAULT_STRATEGY, 2}},
      {"up    z6 2 threads", {F::up, 6, Z_DEFAULT_STRATEGY, 2}},
      {"cheap z3 2 threads", {F::cheapest, 3, Z_DEFAULT_STRATEGY, 2}},
      {"cheap z4 2 threads", {F::cheapest, 4, Z_DEFAULT_STRATEGY, 2}},
      {"up   rle 2 threads", {F::up, 1, Z_RLE, 2}},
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
