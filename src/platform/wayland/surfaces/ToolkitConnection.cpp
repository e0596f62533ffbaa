// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/surfaces/ToolkitConnection.h"

#include "viewporter-client-protocol.h"

#include <QGuiApplication>
#include <QWindow>
#include <algorithm>
#include <cstring>
#include <qpa/qplatformnativeinterface.h>
#include <wayland-client.h>

namespace {

// Borrows the display Qt already has open and binds a second set of globals on it, whose events
// arrive on a private queue. open() finds the display and builds the object; the constructor waits
// for the registry's announcements, which added() sorts into the members, and open() then gives
// the object out only if all four globals are there. The display stays Qt's and is not closed
// here, while the wrapper, queue and globals are released with the object.
void destroyWrapper(wl_display *wrapper) {
  wl_proxy_wrapper_destroy(wrapper);
}

// Matches by prefix, so that variants such as "wayland-egl" count too; on other platforms it is
// null and the callers give up early.
QPlatformNativeInterface *nativeInterface() {
  return QGuiApplication::platformName().startsWith(QLatin1String("wayland"))
             ? QGuiApplication::platformNativeInterface()
             : nullptr;
}

} // namespace

void ToolkitConnection::DestroyQueue::operator()(wl_event_queue *queue) const {
  wl_event_queue_destroy(queue);
}

std::unique_ptr<ToolkitConnection> ToolkitConnection::open() {
  QPlatformNativeInterface *native = nativeInterface();
  auto *display =
      native != nullptr ? static_cast<wl_display *>(native->nativeResourceForIntegration("wl_display")) : nullptr;
  if (display == nullptr) {
    return nullptr;
  }
  std::unique_ptr<ToolkitConnection> connection(new ToolkitConnection(display));
  // Can be tested at once because the constructor returns only after its roundtrip.
  if (!connection->compositor_ || !connection->subcompositor_ || !connection->viewporter_ || !connection->shm_) {
    return nullptr;
  }
  return connection;
}

ToolkitConnection::ToolkitConnection(wl_display *display)
    : display_(display), queue_(wl_display_create_queue(display)) {
  // The registry, and so every global bound from it, sends its events to this side's queue.
  wrapper_ = owned(static_cast<wl_display *>(wl_proxy_create_wrapper(display)), destroyWrapper);
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): a display wrapper is a wl_proxy
  wl_proxy_set_queue(reinterpret_cast<wl_proxy *>(wrapper_.get()), queue_.get());
  // Made through the wrapper, the registry is on the private queue from birth. Moving it there
  // afterwards would leave a moment in which its first events could land on Qt's queue.
  registry_ = owned(wl_display_get_registry(wrapper_.get()), wl_registry_destroy);
  static const wl_registry_listener listener{
      [](void *data, wl_registry *registry, uint32_t name, const char *interface, uint32_t version) {
        static_cast<ToolkitConnection *>(data)->added(registry, name, interface, version);
      },
      [](void *, wl_registry *, uint32_t) {}};
  wl_registry_add_listener(registry_.get(), &listener, this);
  // Blocks until the compositor has answered, by which time added() has run for each global it
  // announced at the start.
  wl_display_roundtrip_queue(display_, queue_.get());
}

ToolkitConnection::~ToolkitConnection() {
  flush();
}

void ToolkitConnection::added(wl_registry *registry, uint32_t name, const char *interface, uint32_t version) {
  // Binds the lower of the offered version and the highest one used here: a compositor at 6 is
  // bound at 4, and one at 3 stays at 3, since asking for more than is offered is a protocol
  // error.
  const auto bind = [&](const wl_interface &wanted, uint32_t highest) {
    return wl_registry_bind(registry, name, &wanted, std::min(version, highest));
  };
  if (std::strcmp(interface, wl_compositor_interface.name) == 0) {
    compositor_ = owned(static_cast<wl_compositor *>(bind(wl_compositor_interface, 4)), wl_compositor_destroy);
  } else if (std::strcmp(interface, wl_subcompositor_interface.name) == 0) {
    subcompositor_ =
        owned(static_cast<wl_subcompositor *>(bind(wl_subcompositor_interface, 1)), wl_subcompositor_destroy);
  } else if (std::strcmp(interface, wp_viewporter_interface.name) == 0) {
    viewporter_ = owned(static_cast<wp_viewporter *>(bind(wp_viewporter_interface, 1)), wp_viewporter_destroy);
  } else if (std::strcmp(interface, wl_shm_interface.name) == 0) {
    shm_ = owned(static_cast<wl_shm *>(bind(wl_shm_interface, 1)), wl_shm_destroy);
  }
}

wl_surface *ToolkitConnection::surfaceOf(QWindow &window) {
  QPlatformNativeInterface *native = nativeInterface();
  // handle() is null until Qt has created the platform window, and there is no surface to ask for
  // before that.
  if (native == nullptr || window.handle() == nullptr) {
    return nullptr;
  }
  return static_cast<wl_surface *>(native->nativeResourceForWindow("surface", &window));
}

void ToolkitConnection::flush() {
  // Handles only events already read into the private queue; it neither reads the socket nor
  // waits, so it can be called after any batch of requests.
  wl_display_dispatch_queue_pending(display_, queue_.get());
  wl_display_flush(display_);
}
