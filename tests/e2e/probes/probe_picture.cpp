// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Shows a known picture on the X server so tests can find it on screen:
//   --rect X,Y,W,H       where, in X11 pixels (default: the whole primary screen)
//   --image PATH         an image drawn 1:1 at the top-left (default: four quadrants,
//                        red top-left, green top-right, blue bottom-left, white bottom-right)
//   --title TEXT         a normal managed window with this title (default: unmanaged,
//                        above everything, no frame)
// Prints "shown" once the picture has been painted; ends on SIGTERM.
#include "platform/linux/QuitOnSignals.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QStringList>
#include <QWidget>
#include <cstdio>

namespace {

class Picture : public QWidget {
public:
  explicit Picture(QImage image) : image_(std::move(image)) {}

protected:
  void paintEvent(QPaintEvent * /*event*/) override {
    QPainter painter(this);
    if (!image_.isNull()) {
      painter.fillRect(rect(), Qt::black);
      painter.drawImage(0, 0, image_);
    } else {
      const int halfWidth = width() / 2;
      const int halfHeight = height() / 2;
      painter.fillRect(0, 0, halfWidth, halfHeight, QColor(255, 0, 0));
      painter.fillRect(halfWidth, 0, width() - halfWidth, halfHeight, QColor(0, 255, 0));
      painter.fillRect(0, halfHeight, halfWidth, height() - halfHeight, QColor(0, 0, 255));
      painter.fillRect(halfWidth, halfHeight, width() - halfWidth, height() - halfHeight, QColor(255, 255, 255));
    }
    if (!announced_) {
      announced_ = true;
      std::printf("shown\n");
      std::fflush(stdout);
    }
  }

private:
  QImage image_;
  bool announced_ = false;
};

QString option(const QStringList &arguments, const QString &name) {
  const qsizetype at = arguments.indexOf(name);
  return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1) : QString();
}

} // namespace

int main(int argc, char *argv[]) {
  // Read before QApplication, which takes "--title" for itself.
  QStringList arguments;
  for (int i = 0; i < argc; ++i) {
    arguments << QString::fromLocal8Bit(argv[i]);
  }
  QApplication app(argc, argv);
  QuitOnSignals quitOnSignals;

  QRect geometry = QGuiApplication::primaryScreen()->geometry();
  const QStringList parts = option(arguments, QStringLiteral("--rect")).split(QLatin1Char(','));
  if (parts.size() == 4) {
    geometry = QRect(parts[0].toInt(), parts[1].toInt(), parts[2].toInt(), parts[3].toInt());
  }
  const QString imagePath = option(arguments, QStringLiteral("--image"));
  QImage image;
  if (!imagePath.isEmpty() && !image.load(imagePath)) {
    std::fprintf(stderr, "cannot load %s\n", imagePath.toUtf8().constData());
    return 2;
  }
  const QString title = option(arguments, QStringLiteral("--title"));

  Picture picture(image);
  if (title.isEmpty()) {
    picture.setWindowFlags(Qt::X11BypassWindowManagerHint | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  } else {
    picture.setWindowTitle(title);
  }
  picture.setGeometry(geometry);
  picture.show();
  return QApplication::exec();
}
