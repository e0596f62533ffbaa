// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/client/WaylandConnection.h"

#include "xdg-output-unstable-v1-client-protocol.h"

#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <wayland-client.h>

// Opens the compositor connection, records and binds the globals it announces, and then moves
// events either by bounded waiting or from the Qt event loop. open() runs start(), whose registry
// listener calls added() and removed() as events are dispatched. roundtrip() is a sync request
// waited for by dispatchUntil(), the one place that polls against a deadline. After watch(), a
// socket notifier calls readEvents() instead. Both ways check usable(), and a wait that runs out
// marks the connection stalled for good.
void WaylandConnection::Disconnect::operator()(wl_display *display) const {
  wl_display_disconnect(display);
}

std::variant<std::unique_ptr<WaylandConnection>, QString> WaylandConnection::open(std::chrono::milliseconds timeout) {
  std::unique_ptr<WaylandConnection> connection(new WaylandConnection);
  // On failure the half-built connection is destroyed on return and only the reason is passed on.
  if (std::optional<QString> problem = connection->start(timeout)) {
    return *problem;
  }
  return connection;
}

// Defined here because the header only forward-declares QSocketNotifier, which must be complete to
// be deleted. The notifier is the last member, so it goes first, before the socket it watches is
// closed.
WaylandConnection::~WaylandConnection() = default;

std::optional<QString> WaylandConnection::start(std::chrono::milliseconds timeout) {
  // A null name makes libwayland use WAYLAND_DISPLAY, or wayland-0 when that is unset, which the
  // message below mirrors.
  display_.reset(wl_display_connect(nullptr));
  if (display_ == nullptr) {
    const QByteArray name = qgetenv("WAYLAND_DISPLAY");
    return QStringLiteral("no Wayland compositor answers at %1")
        .arg(name.isEmpty() ? QStringLiteral("wayland-0") : QString::fromLocal8Bit(name));
  }
  // Both roundtrips share this deadline: if the first takes 3 of 5 seconds, the second has 2 left.
  const Clock::time_point deadline = Clock::now() + timeout;
  registry_ = owned(wl_display_get_registry(display()), wl_registry_destroy);
  static const wl_registry_listener listener{
      [](void *data, wl_registry *, uint32_t name, const char *interface, uint32_t version) {
        static_cast<WaylandConnection *>(data)->added(name, interface, version);
      },
      [](void *data, wl_registry *, uint32_t name) { static_cast<WaylandConnection *>(data)->removed(name); }};
  wl_registry_add_listener(registry_.get(), &listener, this);
  // The globals, then what the outputs and the seat say about themselves.
  if (!roundtrip(deadline) || !roundtrip(deadline)) {
    return QStringLiteral("the Wayland compositor did not answer");
  }
  return std::nullopt;
}

void WaylandConnection::added(uint32_t name, const char *interface, uint32_t version) {
  // Recorded before anything is bound, because bind() looks the interface up in this list and
  // would otherwise come back empty.
  globals_.push_back({name, QByteArray(interface), version});
  wl_registry *registry = registry_.get();
  if (std::strcmp(interface, wl_output_interface.name) == 0) {
    outputs_.add(registry, name, version);
  } else if (std::strcmp(interface, zxdg_output_manager_v1_interface.name) == 0) {
    outputs_.setDescriber(bind(zxdg_output_manager_v1_interface, 3, zxdg_output_manager_v1_destroy));
  } else if (std::strcmp(interface, wl_compositor_interface.name) == 0) {
    compositor_ = bind(wl_compositor_interface, 4, wl_compositor_destroy);
  } else if (std::strcmp(interface, wl_shm_interface.name) == 0) {
    shm_ = bind(wl_shm_interface, 1, wl_shm_destroy);
  } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && seat_ == nullptr) {
    // Later seats are ignored while one is held. A seat offered at version 7 is bound at 5 and let
    // go with its release request; one offered at 3 stays at 3 and is merely destroyed.
    seat_ = owned(static_cast<wl_seat *>(wl_registry_bind(registry, name, &wl_seat_interface, std::min(version, 5U))),
                  wl_seat_destroy, wl_seat_release, WL_SEAT_RELEASE_SINCE_VERSION);
    static const wl_seat_listener seatListener{[](void *data, wl_seat *, uint32_t capabilities) {
                                                 auto *self = static_cast<WaylandConnection *>(data);
                                                 // Kept as well as signalled, since the first event
                                                 // can arrive during open(), before anyone can
                                                 // connect to the signal.
                                                 self->seatCapabilities_ = capabilities;
                                                 Q_EMIT self->seatCapabilitiesChanged(capabilities);
                                               },
                                               [](void *, wl_seat *, const char *) {}};
    wl_seat_add_listener(seat_.get(), &seatListener, this);
  }
}

void WaylandConnection::removed(uint32_t name) {
  outputs_.remove(name);
  std::erase_if(globals_, [name](const Global &global) { return global.name == name; });
}

bool WaylandConnection::offers(const char *interfaceName) const {
  return std::any_of(globals_.begin(), globals_.end(),
                     [&](const Global &global) { return global.interface == interfaceName; });
}

void *WaylandConnection::bindGlobal(const wl_interface &interface, uint32_t highest) const {
  const auto found = std::find_if(globals_.begin(), globals_.end(),
                                  [&](const Global &global) { return global.interface == interface.name; });
  // A null here becomes an empty ProtocolObject in bind(), whose deleter then never runs.
  if (found == globals_.end()) {
    return nullptr;
  }
  // The lower version wins: with `highest` 4, an offer of 6 binds 4 and an offer of 3 binds 3.
  return wl_registry_bind(registry_.get(), found->name, &interface, std::min(found->version, highest));
}

bool WaylandConnection::usable() const {
  return display_ != nullptr && wl_display_get_error(display()) == 0 && !stalled_;
}

bool WaylandConnection::dispatchUntil(const std::function<bool()> &done, Clock::time_point deadline) {
  wl_display *connection = display();
  while (!done()) {
    if (!usable()) {
      return false;
    }
    // Reading can be prepared only once the queue is empty. Dispatching what is queued may already
    // satisfy `done`, so it is checked before sleeping on the socket.
    while (wl_display_prepare_read(connection) != 0) {
      if (wl_display_dispatch_pending(connection) < 0) {
        return false;
      }
      if (done()) {
        return true;
      }
    }
    // Requests still buffered here must go out first, or the compositor could not send the answer
    // being waited for.
    wl_display_flush(connection);
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    pollfd fd{wl_display_get_fd(connection), POLLIN, 0};
    const int polled = left > 0 ? poll(&fd, 1, static_cast<int>(left)) : 0;
    if (polled <= 0) {
      wl_display_cancel_read(connection);
      // A signal interrupted the poll, so the loop goes round again with whatever time is left.
      if (polled < 0 && errno == EINTR) {
        continue;
      }
      // From here usable() is false, so later waits fail at once instead of each using up its own
      // timeout.
      stalled_ = true;
      return false;
    }
    if (wl_display_read_events(connection) < 0 || wl_display_dispatch_pending(connection) < 0) {
      return false;
    }
  }
  return true;
}

bool WaylandConnection::roundtrip(Clock::time_point deadline) {
  bool synced = false;
  // Destroyed on return, so an answer arriving after a timeout cannot write to the `synced` that
  // has gone.
  const ProtocolObject<wl_callback> callback = owned(wl_display_sync(display()), wl_callback_destroy);
  static const wl_callback_listener listener{
      [](void *data, wl_callback *, uint32_t) { *static_cast<bool *>(data) = true; }};
  wl_callback_add_listener(callback.get(), &listener, &synced);
  return dispatchUntil([&synced] { return synced; }, deadline);
}

void WaylandConnection::flush() {
  if (usable()) {
    wl_display_flush(display());
  }
}

void WaylandConnection::watch() {
  if (notifier_ != nullptr || !usable()) {
    return;
  }
  notifier_ = std::make_unique<QSocketNotifier>(wl_display_get_fd(display()), QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { readEvents(); });
  // The notifier wakes only for incoming data, so requests buffered until now are sent by hand.
  flush();
}

void WaylandConnection::readEvents() {
  if (!usable() || wl_display_dispatch(display()) < 0) {
    // The compositor went away: nothing more will come over this connection.
    notifier_->setEnabled(false);
    // A closed socket keeps reporting itself readable, so a notifier left enabled would fire over
    // and over.
    return;
  }
  // Handlers that just ran may have queued requests, which would otherwise wait for the next
  // flush.
  flush();
}
