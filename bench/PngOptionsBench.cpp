// Encodes the same 4K screen-like picture with several PNG settings and prints the
// median time and size of each, to choose the encoder's defaults.
#include "ScreenContent.h"
#include "platform/linux/FastImageEncoder.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <zlib.h>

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
      {"none  z0      1t", {F::none, 0, Z_DEFAULT_STRATEGY, 1}},
      {"up    z0      1t", {F::up, 0, Z_DEFAULT_STRATEGY, 1}},
      {"up    huff    1t", {F::up, 1, Z_HUFFMAN_ONLY, 1}},
      {"up    rle     2t", {F::up, 1, Z_RLE, 2}},
      {"none  z1      1t", {F::none, 1, Z_DEFAULT_STRATEGY, 1}},
      {"up    z1      1t", {F::up, 1, Z_DEFAULT_STRATEGY, 1}},
      {"sub   z1      1t", {F::sub, 1, Z_DEFAULT_STRATEGY, 1}},
      {"cheap z1      1t", {F::cheapest, 1, Z_DEFAULT_STRATEGY, 1}},
      {"paeth z1      1t", {F::paeth, 1, Z_DEFAULT_STRATEGY, 1}},
      {"none  rle     1t", {F::none, 1, Z_RLE, 1}},
      {"up    rle     1t", {F::up, 1, Z_RLE, 1}},
      {"sub   rle     1t", {F::sub, 1, Z_RLE, 1}},
      {"none  z2      1t", {F::none, 2, Z_DEFAULT_STRATEGY, 1}},
      {"up    z2      1t", {F::up, 2, Z_DEFAULT_STRATEGY, 1}},
      {"none  z1      2t", {F::none, 1, Z_DEFAULT_STRATEGY, 2}},
      {"up    z1      2t", {F::up, 1, Z_DEFAULT_STRATEGY, 2}},
      {"sub   z1      2t", {F::sub, 1, Z_DEFAULT_STRATEGY, 2}},
      {"cheap z1      2t", {F::cheapest, 1, Z_DEFAULT_STRATEGY, 2}},
      {"none  z3      2t", {F::none, 3, Z_DEFAULT_STRATEGY, 2}},
      {"up    z3      2t", {F::up, 3, Z_DEFAULT_STRATEGY, 2}},
  };
  const int runs = argc > 1 ? std::atoi(argv[1]) : 5;
  for (const Variant &v : variants) {
    FastImageEncoder encoder(v.options);
    std::vector<double> ms;
    qsizetype size = 0;
    for (int i = 0; i < runs; ++i) {
      QElapsedTimer timer;
      timer.start();
      const auto data = encoder.png(image);
      ms.push_back(timer.nsecsElapsed() / 1e6);
      size = data ? data->size() : -1;
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%s  %7.1f ms  %6lld KiB\n", v.name, ms[ms.size() / 2], static_cast<long long>(size / 1024));
  }
  return 0;
}
