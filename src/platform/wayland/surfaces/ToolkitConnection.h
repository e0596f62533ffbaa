// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/wayland/client/ProtocolObject.h"

#include <memory>

class QWindow;
struct wl_compositor;
struct wl_display;
struct wl_event_queue;
struct wl_registry;
struct wl_shm;
struct wl_subcompositor;
struct wl_surface;
struct wp_viewporter;

// Qt's own connection to the compositor, for surfaces that must hang from the ones Qt
// made: the few globals bound on it here, with an event queue of their own, so that
// nothing here ever dispatches Qt's events.
class ToolkitConnection {
public:
  // Qt's connection with subsurfaces, viewports and shared memory; null when Qt does not
  // run on Wayland or the compositor lacks one of them.
  static std::unique_ptr<ToolkitConnection> open();
  ~ToolkitConnection();
  ToolkitConnection(const ToolkitConnection &) = delete;
  ToolkitConnection &operator=(const ToolkitConnection &) = delete;

  // The surface Qt shows `window` on; null while it has none (hidden).
  static wl_surface *surfaceOf(QWindow &window);

  wl_compositor *compositor() const { return compositor_.get(); }
  wl_subcompositor *subcompositor() const { return subcompositor_.get(); }
  wp_viewporter *viewporter() const { return viewporter_.get(); }
  wl_shm *shm() const { return shm_.get(); }
  // Sends what was asked, and handles what the compositor said about this side's objects.
  void flush();

private:
  struct DestroyQueue {
    void operator()(wl_event_queue *queue) const;
  };

  explicit ToolkitConnection(wl_display *display);
  void added(wl_registry *registry, uint32_t name, const char *interface, uint32_t version);

  wl_display *display_; // Qt's
  // Declared first: the objects below go before their queue.
  std::unique_ptr<wl_event_queue, DestroyQueue> queue_;
  ProtocolObject<wl_display> wrapper_;
  ProtocolObject<wl_registry> registry_;
  ProtocolObject<wl_compositor> compositor_;
  ProtocolObject<wl_subcompositor> subcompositor_;
  ProtocolObject<wp_viewporter> viewporter_;
  ProtocolObject<wl_shm> shm_;
};
