// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/client/BoundedRoundtrip.h"

#include <poll.h>
#include <wayland-client.h>

// Sends a sync request, whose answer comes only after the compositor has handled the earlier ones,
// then dispatches and polls until that answer sets `synced` or the wait fails.
bool boundedRoundtrip(wl_display *display, std::chrono::steady_clock::time_point deadline) {
  bool synced = false;
  wl_callback *callback = wl_display_sync(display);
  static const wl_callback_listener listener{
      [](void *data, wl_callback *, uint32_t) { *static_cast<bool *>(data) = true; }};
  wl_callback_add_listener(callback, &listener, &synced);
  while (!synced) {
    // Reading cannot be prepared while events are queued, so those are dispatched first, and the
    // awaited answer may be among them.
    while (wl_display_prepare_read(display) != 0) {
      wl_display_dispatch_pending(display);
    }
    // A prepared read must be either carried out or cancelled, or other threads reading this
    // display would wait on it.
    if (synced) {
      wl_display_cancel_read(display);
      break;
    }
    wl_display_flush(display);
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd fd{wl_display_get_fd(display), POLLIN, 0};
    if (left.count() <= 0 || poll(&fd, 1, int(left.count())) <= 0) {
      wl_display_cancel_read(display);
      break;
    }
    if (wl_display_read_events(display) < 0 || wl_display_dispatch_pending(display) < 0) {
      break;
    }
  }
  wl_callback_destroy(callback);
  return synced;
}
