// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A plain window of a known picture for the window pick on Wayland: stripes of colour so
// that a capture from the wrong place shows. Its app id is the program's name; the
// compositor places and sizes it (the test's sway configuration floats it).
#include <QGuiApplication>
#include <QPainter>
#include <QRasterWindow>

namespace {

class StripedWindow : public QRasterWindow {
protected:
  void paintEvent(QPaintEvent * /*event*/) override {
    QPainter painter(this);
    for (int x = 0; x < width(); x += 8) {
      painter.fillRect(x, 0, 8, height(), QColor::fromHsv((x * 7) % 360, 200, 230));
    }
    painter.fillRect(0, height() / 2, width(), 4, Qt::black);
  }
};

} // namespace

int main(int argc, char *argv[]) {
  QGuiApplication app(argc, argv);
  StripedWindow window;
  window.setTitle(QStringLiteral("Probe Window"));
  window.resize(300, 200);
  window.show();
  return QGuiApplication::exec();
}
