// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A plain window of a known picture for the window pick on Wayland: stripes of colour so
// that a capture from the wrong place shows. Its app id is the program's name; the
// compositor places and sizes it (the test's sway configuration floats it).
//   --image PATH   the picture in that file instead, 1:1, in a window of its size without
//                  a frame, so that every pixel the window shows is known
// Prints "shown" once the window has painted.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRasterWindow>
#include <cstdio>

namespace {

class ProbeWindow : public QRasterWindow {
public:
  explicit ProbeWindow(QImage picture) : picture_(std::move(picture)) {}

protected:
  void paintEvent(QPaintEvent * /*event*/) override {
    QPainter painter(this);
    if (!picture_.isNull()) {
      painter.setCompositionMode(QPainter::CompositionMode_Source);
      painter.drawImage(0, 0, picture_);
    } else {
      for (int x = 0; x < width(); x += 8) {
        painter.fillRect(x, 0, 8, height(), QColor::fromHsv((x * 7) % 360, 200, 230));
      }
      painter.fillRect(0, height() / 2, width(), 4, Qt::black);
    }
    if (!announced_) {
      announced_ = true;
      std::printf("shown\n");
      std::fflush(stdout);
    }
  }

private:
  QImage picture_;
  bool announced_ = false;
};

} // namespace

int main(int argc, char *argv[]) {
  QGuiApplication app(argc, argv);
  QImage picture;
  const QStringList arguments = QGuiApplication::arguments();
  if (const qsizetype at = arguments.indexOf(QStringLiteral("--image")); at > 0 && at + 1 < arguments.size()) {
    picture = QImage(arguments.at(at + 1)).convertToFormat(QImage::Format_RGB32);
    if (picture.isNull()) {
      std::fprintf(stderr, "probe_window: cannot read %s\n", qPrintable(arguments.at(at + 1)));
      return 1;
    }
  }
  ProbeWindow window(picture);
  window.setTitle(QStringLiteral("Probe Window"));
  if (picture.isNull()) {
    window.resize(300, 200);
  } else {
    window.setFlag(Qt::FramelessWindowHint);
    window.resize(picture.size());
  }
  window.show();
  return QGuiApplication::exec();
}
