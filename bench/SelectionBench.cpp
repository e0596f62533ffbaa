// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The selection overlay on a 3840x2160 screen of a private Xvfb (no compositing manager,
// so each overlay carries the picture of the screen):
//   - from begin() to every overlay mapped and painted once, and the X server done;
//   - one frame while dragging: from the poll that sees the pointer move to the repaint
//     flushed and the X server done;
//   - the press, which dims the whole screen: from the event to that frame done;
//   - paints made by the poll while nothing moves (should be none).
// Prints medians and the worst case.
//
//   build/bin/vistel_bench_selection [runs] [--translucent]
// --translucent pretends a compositing manager runs: translucent overlays, no picture.
#include "BenchDisplay.h"
#include "BenchStatistics.h"
#include "ScreenContent.h"
#include "app/DesktopServices.h"
#include "desktop/DesktopSession.h"
#include "desktop/LinuxDesktop.h"
#include "platform/Desktop.h"
#include "platform/Pointer.h"
#include "platform/ScreenSnapshot.h"
#include "platform/Screens.h"
#include "platform/qt/GlobalSpace.h"
#include "platform/x11/QtXcbConnection.h"
#include "platform/x11/X11SessionAdapters.h"
#include "selection/OverlayPool.h"
#include "selection/OverlayView.h"
#include "selection/OverlayWindow.h"
#include "selection/SelectionSession.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

constexpr int screenWidth = 3840;
constexpr int screenHeight = 2160;

// A pointer the benchmark moves; remembers when the poll first read a new position.
class ScriptedPointer : public Pointer {
public:
  QPointF location() const override {
    if (!seen_) {
      seen_ = true;
      firstRead_ = clock_.nsecsElapsed();
    }
    return position_;
  }
  uint64_t modifierFlags() const override { return 0; }
  void moveTo(const QPointF &position) {
    position_ = position;
    seen_ = false;
  }
  qint64 firstRead() const { return firstRead_; }
  const QElapsedTimer &clock() const { return clock_; }
  void start() { clock_.start(); }

private:
  QPointF position_{screenWidth / 2.0, screenHeight / 2.0};
  QElapsedTimer clock_;
  mutable bool seen_ = true;
  mutable qint64 firstRead_ = 0;
};

// Reports that translucent windows show through, and takes no picture.
class Compositing : public ScreenSnapshot {
public:
  bool composites() const override { return true; }
  bool selectsFromPicture() const override { return false; }
  QImage take(const QRectF & /*globalFrame*/) override { return {}; }
  void prepare() override {}
};

// Screen-like content in a plain window under the overlays.
QWidget *showContent() {
  class Content : public QWidget {
  public:
    Content() : image_(renderScreenContent({screenWidth, screenHeight})) {}

  protected:
    void paintEvent(QPaintEvent * /*event*/) override {
      QPainter painter(this);
      painter.drawImage(0, 0, image_);
    }

  private:
    QImage image_;
  };
  auto *content = new Content;
  content->setWindowFlags(Qt::X11BypassWindowManagerHint | Qt::FramelessWindowHint);
  content->setGeometry(0, 0, screenWidth, screenHeight);
  content->show();
  return content;
}

// A round trip: the X server has handled everything sent before.
void syncServer() {
  xcb_connection_t *c = qtXcbConnection();
  std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

// Kept windows have painted before: count from where they were.
std::vector<int> paintCounts(const SelectionSession &session) {
  std::vector<int> counts;
  for (const auto &window : session.windows()) {
    counts.push_back(window->view().paintCount());
  }
  return counts;
}

bool paintedSince(const SelectionSession &session, const std::vector<int> &before) {
  const std::vector<int> now = paintCounts(session);
  for (size_t i = 0; i < now.size(); ++i) {
    if (now[i] <= (i < before.size() ? before[i] : 0)) {
      return false;
    }
  }
  return true;
}

double cpuMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// A button event at global point `point`, as Qt would deliver it.
void press(const SelectionSession &session, QEvent::Type type, const QPointF &point) {
  QWindow *window = session.windows().front()->windowHandle();
  const QPointF at = GlobalSpace::current().fromGlobal(point);
  QMouseEvent event(type, at, at, at, Qt::LeftButton, type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(window, &event);
}

} // namespace

int main(int argc, char **argv) {
  int runs = 11;
  bool translucent = false;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--translucent") {
      translucent = true;
    } else {
      runs = std::max(1, std::atoi(argv[i]));
    }
  }
  const pid_t xvfb = startXvfb(screenWidth, screenHeight);
  if (xvfb <= 0) {
    std::fprintf(stderr, "Xvfb did not start\n");
    return 1;
  }
  qputenv("QT_QPA_PLATFORM", "xcb");
  {
    QApplication app(argc, argv);
    std::unique_ptr<QWidget> content(showContent());
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 500) {
      QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    X11SessionAdapters x11Session;
    std::unique_ptr<Desktop> desktop = makeLinuxDesktop(x11Session, DesktopSession{});
    auto scripted = std::make_unique<ScriptedPointer>();
    ScriptedPointer &pointer = *scripted;
    desktop->pointer = std::move(scripted);
    if (translucent) {
      desktop->screenSnapshot = std::make_unique<Compositing>();
    }
    pointer.start();

    std::vector<double> firstBegin, begins, frames, frameCpu;
    std::vector<double> pressFrames; // the first is the process's first drag
    int idlePaints = 0;
    // One pool for every run, as the program keeps one: later runs show kept windows.
    const auto overlays = std::make_shared<OverlayPool>();
    for (int run = 0; run < runs; ++run) {
      bool done = false;
      pointer.moveTo({screenWidth / 2.0, screenHeight / 2.0});
      SelectionSession session(DesktopServices::selection(*desktop), overlays, SelectionSession::Mode::area,
                               std::nullopt, [&](const SelectionSession::Result &) { done = true; });
      QElapsedTimer timer;
      timer.start();
      session.begin();
      // Nothing is painted inside begin(): kept windows count on from where they were.
      const std::vector<int> before = paintCounts(session);
      while (!paintedSince(session, before)) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
      }
      syncServer();
      (run == 0 ? firstBegin : begins).push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);

      // A second without movement: the poll must not repaint.
      const OverlayView &view = session.windows().front()->view();
      const int paintsBefore = view.paintCount();
      timer.restart();
      while (timer.elapsed() < (run == 0 ? 1000 : 100)) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
      }
      idlePaints += view.paintCount() - paintsBefore;

      // A drag from the middle towards the bottom-right corner, a few points per frame.
      const QPointF anchor(1000, 700);
      pointer.moveTo(anchor);
      QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
      // The press dims everything outside the (empty) selection: a whole-screen frame.
      {
        const int paints = view.paintCount();
        QElapsedTimer pressed;
        pressed.start();
        press(session, QEvent::MouseButtonPress, anchor);
        while (view.paintCount() == paints) {
          QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        syncServer();
        pressFrames.push_back(static_cast<double>(pressed.nsecsElapsed()) / 1e6);
      }
      for (int step = 1; step <= 40; ++step) {
        const int paints = view.paintCount();
        pointer.moveTo(anchor + QPointF(step * 37.0, step * 23.0));
        const double cpu = cpuMilliseconds();
        while (view.paintCount() == paints) {
          QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        syncServer();
        const double ms = static_cast<double>(pointer.clock().nsecsElapsed() - pointer.firstRead()) / 1e6;
        frames.push_back(ms);
        frameCpu.push_back(cpuMilliseconds() - cpu);
      }
      press(session, QEvent::MouseButtonRelease, pointer.location());
      while (!done) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
      }
      QApplication::processEvents();
    }

    // Where begin()'s time goes, step by step on the same screen.
    std::vector<double> listing, picture, creation, mapping;
    for (int run = 0; run < runs; ++run) {
      QElapsedTimer step;
      step.start();
      const auto windows = WindowInfo::onScreen(*desktop->windowList);
      listing.push_back(static_cast<double>(step.nsecsElapsed()) / 1e6);
      const ScreenInfo screen = desktop->screens->screens().front();
      step.restart();
      QImage backdrop = desktop->screenSnapshot->composites() ? QImage() : desktop->screenSnapshot->take(screen.frame);
      picture.push_back(static_cast<double>(step.nsecsElapsed()) / 1e6);
      SelectionSession idle(DesktopServices::selection(*desktop), overlays, SelectionSession::Mode::area, std::nullopt,
                            [](const auto &) {});
      step.restart();
      OverlayWindow window(backdrop.isNull());
      window.present(idle, screen, std::move(backdrop), *desktop->surfaces);
      creation.push_back(static_cast<double>(step.nsecsElapsed()) / 1e6);
      step.restart();
      window.show();
      while (window.view().paintCount() == 0) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
      }
      syncServer();
      mapping.push_back(static_cast<double>(step.nsecsElapsed()) / 1e6);
      window.hide();
      QApplication::processEvents();
    }

    std::printf("Selection overlay on %dx%d%s, %d runs\n", screenWidth, screenHeight,
                translucent ? " (translucent, as with a compositing manager)" : " (picture under the overlay)", runs);
    std::printf("  begin() to mapped and painted: median %6.1f ms, worst %6.1f ms   (goal <= 30 ms)\n", median(begins),
                worst(begins));
    std::printf("    the process's first session (new windows and buffers): %6.1f ms\n", worst(firstBegin));
    std::printf("  frame while dragging:          median %6.2f ms, worst %6.2f ms   (goal <= 4 ms median)\n",
                median(frames), worst(frames));
    std::printf("    of which this process's CPU: median %6.2f ms\n", median(frameCpu));
    std::printf("  press to the dimming on screen (whole screen): first %6.1f ms, then median %6.1f ms\n",
                pressFrames.front(), median({pressFrames.begin() + 1, pressFrames.end()}));
    std::printf("  paints while the pointer stood still: %d\n", idlePaints);
    std::printf("  begin() step by step, medians: window list %.1f ms, picture %.1f ms, new overlay made %.1f ms, "
                "shown and painted %.1f ms\n",
                median(listing), median(picture), median(creation), median(mapping));
  }
  kill(xvfb, SIGTERM);
  waitpid(xvfb, nullptr, 0);
  return 0;
}
