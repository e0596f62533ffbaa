// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

struct wl_display;
struct wl_interface;
struct wl_proxy;
struct wl_registry;
struct wl_seat;

// What a tool needs of a wlroots compositor to add a virtual input device: its seat and
// the device's manager, both bound at version 1; null where the compositor offers none.
class VirtualDeviceGlobals {
public:
  VirtualDeviceGlobals(wl_display *display, const wl_interface &manager);
  VirtualDeviceGlobals(const VirtualDeviceGlobals &) = delete;
  VirtualDeviceGlobals &operator=(const VirtualDeviceGlobals &) = delete;

  wl_seat *seat() const { return seat_; }
  wl_proxy *manager() const { return manager_; }

  // An input event's time stamp: the monotonic clock's milliseconds now.
  static uint32_t now();

private:
  static void global(void *data, wl_registry *registry, uint32_t name, const char *interface, uint32_t version);
  static void globalRemoved(void *data, wl_registry *registry, uint32_t name);

  const wl_interface &interface_;
  wl_seat *seat_ = nullptr;
  wl_proxy *manager_ = nullptr;
};
