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
