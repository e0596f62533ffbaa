// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "capture/Flash.h"

#include "capture/FlashWindow.h"
#include "platform/MainQueue.h"
#include "platform/Surfaces.h"

#include <algorithm>
#include <memory>

namespace {
// Puts up a white veil and fades it out without blocking. Each show() makes its own window and
// repeating main-queue timer, so flashes can overlap. Opacity comes from the elapsed time, not a
// frame count, so a late tick skips ahead instead of lengthening the fade.
constexpr double frameSeconds = 1.0 / 60;
}

Flash::Flash(Surfaces &surfaces, MainQueue &mainQueue) : surfaces_(surfaces), mainQueue_(mainQueue) {}

double Flash::whiteOpacity(double elapsed) {
  // Clamping keeps the veil at 0 however late the call. Halfway, at 0.175 s, t and eased are both
  // 0.5, which gives 0.275.
  const double t = std::clamp(elapsed / fadeSeconds, 0.0, 1.0);
  const double eased = t * t * (3 - 2 * t); // ease in and out
  return whiteAlpha * (1 - eased);
}

std::vector<QWidget *> Flash::windows() const {
  std::vector<QWidget *> result;
  for (const QPointer<QWidget> &window : windows_) {
    if (window && window->isVisible()) {
      result.push_back(window);
    }
  }
  return result;
}

void Flash::show(const QRectF &rect, const QImage &captured) {
  auto *window = new FlashWindow(captured);
  surfaces_.prepare(*window, Surfaces::Kind::flash);
  window->setAttribute(Qt::WA_TranslucentBackground, captured.isNull());
  surfaces_.setFrame(*window, rect);
  window->setWhiteOpacity(whiteAlpha);
  window->show();
  std::erase_if(windows_, [](const QPointer<QWidget> &w) { return w.isNull(); });
  windows_.emplace_back(window);

  MainQueue &queue = mainQueue_;
  const double start = queue.now();
  const QPointer<FlashWindow> held(window);
  // The callback must cancel its own work item, which exists only once repeatEvery() returns,
  // hence a shared slot that is filled afterwards.
  auto timer = std::make_shared<WorkItemRef>();
  *timer = queue.repeatEvery(frameSeconds, [held, start, &queue, timer] {
    const double elapsed = queue.now() - start;
    if (!held || elapsed >= fadeSeconds) {
      if (held) {
        held->close();
      }
      (*timer)->cancel();
      timer->reset();
      return;
    }
    held->setWhiteOpacity(whiteOpacity(elapsed));
  });
}
