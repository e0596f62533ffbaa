// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "VirtualDeviceGlobals.h"

#include <wayland-client.h>

#include <cstring>
#include <ctime>

// Finds the seat and the manager in one roundtrip: the compositor's announcements reach global()
// while the constructor waits, so both pointers are settled when it returns. The manager's
// interface is kept by reference and must outlive the object.
VirtualDeviceGlobals::VirtualDeviceGlobals(wl_display *display, const wl_interface &manager) : interface_(manager) {
  // Static because libwayland keeps the pointer, not a copy.
  static const wl_registry_listener listener{global, globalRemoved};
  wl_registry *registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &listener, this);
  wl_display_roundtrip(display);
}

uint32_t VirtualDeviceGlobals::now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  // 5 s and 250000000 ns give 5250; the cast wraps after about 49.7 days.
  return static_cast<uint32_t>(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

void VirtualDeviceGlobals::global(void *data, wl_registry *registry, uint32_t name, const char *interface,
                                  uint32_t /*version*/) {
  auto *globals = static_cast<VirtualDeviceGlobals *>(data);
  // With several seats, the first announced is kept.
  if (std::strcmp(interface, wl_seat_interface.name) == 0 && globals->seat_ == nullptr) {
    globals->seat_ = static_cast<wl_seat *>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
  } else if (std::strcmp(interface, globals->interface_.name) == 0) {
    globals->manager_ = static_cast<wl_proxy *>(wl_registry_bind(registry, name, &globals->interface_, 1));
  }
}

// Libwayland aborts on a null listener entry, so the event needs a handler.
void VirtualDeviceGlobals::globalRemoved(void * /*data*/, wl_registry * /*registry*/, uint32_t /*name*/) {}
