// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <memory>
#include <wayland-client-core.h>

// Lets go of one protocol object: through its release request where the bound version has
// one, else through the request (or local destruction) that destroys it.
template <class T> struct ProtocolDestroy {
  void (*destroy)(T *) = nullptr;
  void (*release)(T *) = nullptr;
  uint32_t releaseSince = 0;

  void operator()(T *object) const {
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): every protocol object is a wl_proxy
    if (release != nullptr && wl_proxy_get_version(reinterpret_cast<wl_proxy *>(object)) >= releaseSince) {
      release(object);
    } else {
      destroy(object);
    }
  }
};

// A protocol object of a Wayland connection, destroyed with its owner; empty where the
// compositor offers none. Owners destroy these before the connection they came from.
template <class T> using ProtocolObject = std::unique_ptr<T, ProtocolDestroy<T>>;

template <class T> ProtocolObject<T> owned(T *object, void (*destroy)(T *)) {
  return ProtocolObject<T>(object, ProtocolDestroy<T>{destroy});
}

// An object whose interface gained a release request at version `since`.
template <class T> ProtocolObject<T> owned(T *object, void (*destroy)(T *), void (*release)(T *), uint32_t since) {
  return ProtocolObject<T>(object, ProtocolDestroy<T>{destroy, release, since});
}
