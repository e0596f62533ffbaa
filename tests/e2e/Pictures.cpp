// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Pictures.h"

#include <QRandomGenerator>
#include <QString>
#include <algorithm>
#include <cstdlib>

QImage noise(int width, int height, quint32 seed) {
  QImage image(width, height, QImage::Format_RGB32);
  // The generator depends on the seed alone, so the same size and seed give the same picture
  // again.
  QRandomGenerator random(seed);
  for (int y = 0; y < height; ++y) {
    auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      line[x] = 0xff000000U | (random.generate() & 0xffffffU);
    }
  }
  return image;
}

QImage loaded(const std::string &path) {
  // A failed load leaves a null image, which the conversion passes on as null.
  return QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32);
}

int differences(const QImage &a, const QImage &b) {
  // Two null pictures have equal sizes and so give 0, not -1.
  if (a.size() != b.size()) {
    return -1;
  }
  int different = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      // The mask drops the top byte, so pixels that differ only in alpha count as equal.
      different += (a.pixel(x, y) & 0xffffffU) != (b.pixel(x, y) & 0xffffffU) ? 1 : 0;
    }
  }
  return different;
}

QRect drawnOver(const QImage &picture, const QColor &background) {
  QRect box;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const QColor c = picture.pixelColor(x, y);
      // The channel that is furthest off decides: on white, a grey of 200 differs by 55 and stays
      // background, one of 190 differs by 65 and counts.
      const int difference = std::max({std::abs(c.red() - background.red()), std::abs(c.green() - background.green()),
                                       std::abs(c.blue() - background.blue())});
      if (difference > 60) {
        // Uniting with the initially null box yields just the first pixel, so the origin is not
        // pulled in.
        box |= QRect(x, y, 1, 1);
      }
    }
  }
  return box;
}
