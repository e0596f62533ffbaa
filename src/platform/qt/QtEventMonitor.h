#pragma once

#include "platform/EventMonitor.h"

#include <QObject>
#include <map>

// Local monitors as one event filter on the application object.
class QtEventMonitor : public QObject, public EventMonitor {
public:
  QtEventMonitor();
  ~QtEventMonitor() override;
  QtEventMonitor(const QtEventMonitor &) = delete;
  QtEventMonitor &operator=(const QtEventMonitor &) = delete;

  MonitorToken addLocalMonitor(uint64_t mask, Handler handler) override;
  void removeMonitor(MonitorToken token) override;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  struct Entry {
    uint64_t mask;
    Handler handler;
  };
  std::map<MonitorToken, Entry> monitors_;
  MonitorToken next_ = 1;
};
