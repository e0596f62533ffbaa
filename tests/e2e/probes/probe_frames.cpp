// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A window that paints a frame number at a steady rate, for the recording tests and benchmark:
// the top half shows the number's 16 bits as blocks (white for 1, black for 0, lowest bit
// left), the bottom half a bar moving across, so that every frame is worth encoding.
//   --area X,Y,W,H       where, in root pixels (no window manager: as given)
//   --fps N              frames a second
//   --frames N           stops counting after N frames (default: never); 0 paints frame 0 only
// Prints "shown" once the first frame is on screen.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QRasterWindow>
#include <QTimer>
#include <cstdio>

namespace {

class FramesWindow : public QRasterWindow {
public:
  int index = 0;

protected:
  void paintEvent(QPaintEvent * /*event*/) override {
    QPainter painter(this);
    const int half = height() / 2;
    const int block = width() / 16;
    for (int bit = 0; bit < 16; ++bit) {
      painter.fillRect(bit * block, 0, block, half, (index >> bit) & 1 ? Qt::white : Qt::black);
    }
    painter.fillRect(0, half, width(), height() - half, QColor(40, 60, 90));
    const int bar = std::max(8, width() / 12);
    const int x = (index * 7) % std::max(1, width() - bar);
    painter.fillRect(x, half, bar, height() - half, QColor::fromHsv((index * 5) % 360, 200, 240));
    if (!announced_) {
      announced_ = true;
      std::printf("shown\n");
      std::fflush(stdout);
    }
  }

private:
  bool announced_ = false;
};

} // namespace

int main(int argc, char *argv[]) {
  QGuiApplication app(argc, argv);
  const QStringList arguments = QGuiApplication::arguments();
  const auto option = [&arguments](const char *name, const QString &fallback) {
    const qsizetype at = arguments.indexOf(QLatin1String(name));
    return at > 0 && at + 1 < arguments.size() ? arguments.at(at + 1) : fallback;
  };
  const QStringList geometry = option("--area", QStringLiteral("0,0,320,80")).split(QLatin1Char(','));
  const int fps = option("--fps", QStringLiteral("10")).toInt();
  const int frames = option("--frames", QStringLiteral("-1")).toInt();
  if (geometry.size() != 4 || fps <= 0) {
    std::fprintf(stderr, "probe_frames: bad --area or --fps\n");
    return 2;
  }
  FramesWindow window;
  window.setFlags(Qt::FramelessWindowHint | Qt::BypassWindowManagerHint);
  window.setGeometry(geometry[0].toInt(), geometry[1].toInt(), geometry[2].toInt(), geometry[3].toInt());
  window.show();
  QTimer timer;
  timer.setTimerType(Qt::PreciseTimer);
  // Frames counted from the start: a late tick catches up instead of slowing the rate.
  QElapsedTimer clock;
  clock.start();
  QObject::connect(&timer, &QTimer::timeout, &window, [&] {
    const int due = static_cast<int>(clock.elapsed() * fps / 1000);
    if (due > window.index && (frames < 0 || window.index < frames)) {
      ++window.index;
      window.update();
    }
  });
  timer.start(std::max(1, 250 / fps));
  return QGuiApplication::exec();
}
