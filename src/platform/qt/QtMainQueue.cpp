// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt/QtMainQueue.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <cmath>

namespace {
// Runs blocks on Qt's event loop, either queued or by timer. Timers are children of one context
// object, so they end with the queue, and queued blocks run in the thread that object lives in.
// Each timed call returns a work item whose cancellation disposes of its timer.
int milliseconds(double seconds) { return static_cast<int>(std::lround(std::max(0.0, seconds) * 1000.0)); }
} // namespace

QtMainQueue::QtMainQueue() { clock_.start(); }

void QtMainQueue::post(std::function<void()> block) {
  QMetaObject::invokeMethod(&context_, std::move(block), Qt::QueuedConnection);
}

WorkItemRef QtMainQueue::postAfter(double seconds, std::function<void()> block) {
  auto item = std::make_shared<WorkItem>();
  auto *timer = new QTimer(&context_);
  timer->setSingleShot(true);
  timer->setTimerType(Qt::PreciseTimer);
  QPointer<QTimer> guard(timer);
  // A guarded pointer, since the item can outlive the timer.
  item->setOnCancel([guard] {
    if (guard) {
      guard->deleteLater();
    }
  });
  QObject::connect(timer, &QTimer::timeout, timer, [timer, item, block = std::move(block)] {
    timer->deleteLater();
    if (!item->isCancelled()) {
      // Dropped before the block runs, so cancelling from inside it does not reach for the timer
      // again.
      item->setOnCancel(nullptr);
      block();
    }
  });
  // Negative delays count as 0 and fractions round to whole milliseconds: 0.25 s gives 250, 0.0004
  // s gives 0.
  timer->start(milliseconds(seconds));
  return item;
}

WorkItemRef QtMainQueue::repeatEvery(double seconds, std::function<void()> block) {
  auto item = std::make_shared<WorkItem>();
  auto *timer = new QTimer(&context_);
  timer->setTimerType(Qt::PreciseTimer);
  QPointer<QTimer> guard(timer);
  item->setOnCancel([guard] {
    if (guard) {
      guard->stop();
      // Deferred deletion lets a block cancel its own repetition while the timer's signal is still
      // being delivered.
      guard->deleteLater();
    }
  });
  QObject::connect(timer, &QTimer::timeout, timer, [item, block = std::move(block)] {
    if (!item->isCancelled()) {
      block();
    }
  });
  timer->start(milliseconds(seconds));
  return item;
}

void QtMainQueue::postFromAnyThread(std::function<void()> block) {
  QMetaObject::invokeMethod(&context_, std::move(block), Qt::QueuedConnection);
}

double QtMainQueue::now() const { return static_cast<double>(clock_.nsecsElapsed()) / 1e9; }

QDateTime QtMainQueue::wallClock() const { return QDateTime::currentDateTime(); }
