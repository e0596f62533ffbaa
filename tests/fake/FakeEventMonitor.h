// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/EventMonitor.h"

#include <map>

// Monitors that a test feeds events to by hand.
class FakeEventMonitor : public EventMonitor {
public:
  MonitorToken addLocalMonitor(uint64_t mask, Handler handler) override {
    if (refuses) {
      return 0;
    }
    const MonitorToken token = next_++;
    monitors.emplace(token, Entry{mask, std::move(handler)});
    return token;
  }
  void removeMonitor(MonitorToken token) override { monitors.erase(token); }

  // Delivers an event; returns whether it got through every monitor.
  bool send(const InputEvent &event) {
    const auto snapshot = monitors;
    for (const auto &[token, entry] : snapshot) {
      if ((entry.mask & InputEvent::maskOf(event.type)) != 0 && monitors.count(token) != 0 &&
          !entry.handler(event)) {
        return false;
      }
    }
    return true;
  }
  bool keyDown(uint32_t keyCode, uint64_t flags = 0, std::optional<QString> characters = std::nullopt,
               bool isRepeat = false) {
    InputEvent event;
    event.type = InputEvent::keyDown;
    event.key = KeyEvent{keyCode, std::move(characters), flags, isRepeat};
    return send(event);
  }

  struct Entry {
    uint64_t mask;
    Handler handler;
  };
  std::map<MonitorToken, Entry> monitors;
  bool refuses = false; // a desktop that lets no monitor hear its keys

private:
  MonitorToken next_ = 1;
};
