// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/MainQueue.h"

#include <QElapsedTimer>
#include <QObject>

// The main queue on Qt's event loop.
class QtMainQueue : public MainQueue {
public:
  QtMainQueue();
  void post(std::function<void()> block) override;
  WorkItemRef postAfter(double seconds, std::function<void()> block) override;
  WorkItemRef repeatEvery(double seconds, std::function<void()> block) override;
  void postFromAnyThread(std::function<void()> block) override;
  double now() const override;
  QDateTime wallClock() const override;

private:
  QObject context_;
  QElapsedTimer clock_;
};
