// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/wayland/client/ProtocolObject.h"
#include "platform/wayland/client/WaylandOutputs.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

class QSocketNotifier;
struct wl_compositor;
struct wl_display;
struct wl_interface;
struct wl_registry;
struct wl_seat;
struct wl_shm;

// A connection to the Wayland compositor and what every part of Vistel's asks of it: the
// globals it offers, its outputs with their logical places, its first seat, shared memory
// and the compositor. Waits are bounded; a compositor that stops answering makes the
// connection unusable rather than hang its caller.
class WaylandConnection : public QObject {
  Q_OBJECT

public:
  using Clock = std::chrono::steady_clock;

  // The connection with its globals and outputs known, or why there is none.
  static std::variant<std::unique_ptr<WaylandConnection>, QString> open(std::chrono::milliseconds timeout);
  ~WaylandConnection() override;
  WaylandConnection(const WaylandConnection &) = delete;
  WaylandConnection &operator=(const WaylandConnection &) = delete;

  wl_display *display() const { return display_.get(); }
  // False once the compositor closed or broke the connection, or stopped answering.
  bool usable() const;
  // Whether the compositor stopped answering (rather than closing the connection).
  bool stalled() const { return stalled_; }

  bool offers(const char *interfaceName) const;
  // The global of that interface, at the highest version both sides know; empty when the
  // compositor offers none.
  template <class T>
  ProtocolObject<T> bind(const wl_interface &interface, uint32_t highest, void (*destroy)(T *)) const {
    return owned(static_cast<T *>(bindGlobal(interface, highest)), destroy);
  }
  wl_compositor *compositor() const { return compositor_.get(); }
  wl_shm *shm() const { return shm_.get(); }
  wl_seat *seat() const { return seat_.get(); }
  uint32_t seatCapabilities() const { return seatCapabilities_; }
  // Whether the outputs' names and places are known (xdg-output).
  bool describesOutputs() const { return outputs_.described(); }
  const std::vector<std::unique_ptr<WaylandOutput>> &outputs() const { return outputs_.list(); }

  // Dispatches events until `done` holds; false when the connection broke or the deadline
  // passed first.
  bool dispatchUntil(const std::function<bool()> &done, Clock::time_point deadline);
  // Waits until the compositor has handled every request sent so far.
  bool roundtrip(Clock::time_point deadline);
  void flush();
  // From now on the events are read on this thread's event loop as they come.
  void watch();

Q_SIGNALS:
  void seatCapabilitiesChanged(uint32_t capabilities);

private:
  struct Disconnect {
    void operator()(wl_display *display) const;
  };
  struct Global {
    uint32_t name;
    QByteArray interface;
    uint32_t version;
  };

  WaylandConnection() = default;
  std::optional<QString> start(std::chrono::milliseconds timeout);
  void *bindGlobal(const wl_interface &interface, uint32_t highest) const;
  void added(uint32_t name, const char *interface, uint32_t version);
  void removed(uint32_t name);
  void readEvents();

  // Declared first: every protocol object below goes before the connection.
  std::unique_ptr<wl_display, Disconnect> display_;
  ProtocolObject<wl_registry> registry_;
  std::vector<Global> globals_;
  ProtocolObject<wl_compositor> compositor_;
  ProtocolObject<wl_shm> shm_;
  ProtocolObject<wl_seat> seat_;
  uint32_t seatCapabilities_ = 0;
  WaylandOutputs outputs_;
  bool stalled_ = false;
  std::unique_ptr<QSocketNotifier> notifier_;
};
