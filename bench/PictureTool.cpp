// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Pictures for the shell benchmarks: `render W H FILE` writes the screen-like picture of
// the other benchmarks as PNG; `same A B` says whether two image files hold the same pixels
// (exit 0) or not (exit 1); `marked FILE EDITS N` keeps marks for FILE and N copies of it
// in the editor's store at EDITS, as an earlier session of the editor would have.
#include "MarkedCaptures.h"
#include "ScreenContent.h"

#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <cstring>

int main(int argc, char *argv[]) {
  if (argc == 5 && std::strcmp(argv[1], "render") == 0) {
    qputenv("QT_QPA_PLATFORM", "offscreen"); // text needs fonts, fonts need an application
    QGuiApplication app(argc, argv);
    const QImage picture = renderScreenContent({std::atoi(argv[2]), std::atoi(argv[3])});
    return picture.convertToFormat(QImage::Format_RGB32).save(QString::fromLocal8Bit(argv[4]), "PNG") ? 0 : 1;
  }
  if (argc == 4 && std::strcmp(argv[1], "same") == 0) {
    const QImage a = QImage(QString::fromLocal8Bit(argv[2])).convertToFormat(QImage::Format_RGB32);
    const QImage b = QImage(QString::fromLocal8Bit(argv[3])).convertToFormat(QImage::Format_RGB32);
    if (a.isNull() || b.isNull() || a.size() != b.size()) {
      std::fprintf(stderr, "sizes differ or a picture is unreadable\n");
      return 1;
    }
    long different = 0;
    for (int y = 0; y < a.height(); ++y) {
      const auto *la = reinterpret_cast<const QRgb *>(a.constScanLine(y));
      const auto *lb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
      for (int x = 0; x < a.width(); ++x) {
        different += (la[x] & 0xffffffU) != (lb[x] & 0xffffffU) ? 1 : 0;
      }
    }
    std::printf("%ld pixels differ\n", different);
    return different == 0 ? 0 : 1;
  }
  if (argc == 5 && std::strcmp(argv[1], "marked") == 0) {
    return keepMarkedCaptures(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), std::atoi(argv[4])) ? 0
                                                                                                                    : 1;
  }
  std::fprintf(stderr, "usage: vistel_bench_picture render W H FILE | same A B | marked FILE EDITS N\n");
  return 2;
}
