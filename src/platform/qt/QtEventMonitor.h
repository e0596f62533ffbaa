// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/EventMonitor.h"

#include <QObject>
#include <functional>
#include <map>

class QKeyEvent;

// Local monitors as one event filter on the application object.
class QtEventMonitor : public QObject, public EventMonitor {
public:
  // The keysym on a key's first level, which names the key whatever Shift makes it type;
  // the display server's keyboard map knows it. Without one, the event's own keysym.
  using KeysymOfKey = std::function<quint32(const QKeyEvent &)>;

  explicit QtEventMonitor(KeysymOfKey unshiftedKeysym = {});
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
  KeysymOfKey unshiftedKeysym_;
  std::map<MonitorToken, Entry> monitors_;
  MonitorToken next_ = 1;
};
