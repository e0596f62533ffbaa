// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes a white 640 x 240 PNG with one line of black text per argument, 36 px high, each line
// in its own 80-pixel band from the top (the first line's band is y 0-79).
//   probe_text_picture OUT.png LINE...

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

int main(int argc, char *argv[]) {
  if (argc < 3) {
    return 2;
  }
  QGuiApplication app(argc, argv);
  QImage image(640, 80 * (argc - 2), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(36);
  painter.setFont(font);
  painter.setPen(Qt::black);
  for (int i = 2; i < argc; ++i) {
    painter.drawText(QRect(20, 80 * (i - 2), 600, 80), Qt::AlignVCenter | Qt::AlignLeft, QString::fromUtf8(argv[i]));
  }
  painter.end();
  return image.save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
