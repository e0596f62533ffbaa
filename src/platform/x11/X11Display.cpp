// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/x11/X11Display.h"

#include "platform/x11/X11Reply.h"

#include <xcb/shape.h>
#include <xcb/shm.h>
#include <xcb/xfixes.h>

X11Display::~X11Display() {
  disconnect();
}

bool X11Display::connect() {
  // A healthy connection is reused; one with an error is closed and opened anew.
  if (connection_ != nullptr && xcb_connection_has_error(connection_) == 0) {
    return true;
  }
  disconnect();
  int screenNumber = 0;
  connection_ = xcb_connect(nullptr, &screenNumber);
  // xcb_connect() never returns null. Even a failed connection is an object that has to be
  // released through disconnect().
  if (xcb_connection_has_error(connection_) != 0) {
    disconnect();
    return false;
  }
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection_));
  for (int i = 0; i < screenNumber && it.rem > 0; ++i) {
    xcb_screen_next(&it);
  }
  // Grows with each new connection, not when an open one is reused.
  ++generation_;
  screenNumber_ = screenNumber;
  screen_ = it.data;
  root_ = screen_->root;
  const auto shm = x11Reply(xcb_shm_query_version_reply(connection_, xcb_shm_query_version(connection_), nullptr));
  // Passing segments as file descriptors came with MIT-SHM 1.2, so 1.1 gives false.
  shmWithFd_ = shm && (shm->major_version > 1 || shm->minor_version >= 2);
  const auto fixes =
      x11Reply(xcb_xfixes_query_version_reply(connection_, xcb_xfixes_query_version(connection_, 4, 0), nullptr));
  xfixes_ = fixes != nullptr;
  const xcb_query_extension_reply_t *shape = xcb_get_extension_data(connection_, &xcb_shape_id);
  shape_ = shape != nullptr && shape->present != 0;
  ewmh_ = std::make_unique<EwmhConnection>(connection_);
  // If the connection broke during the queries this is false, and the next connect() replaces it.
  return xcb_connection_has_error(connection_) == 0;
}

void X11Display::disconnect() {
  // Goes first, while the connection it refers to is still open.
  ewmh_.reset();
  if (connection_ != nullptr) {
    xcb_disconnect(connection_);
    connection_ = nullptr;
  }
  // Pointed into setup data that the connection owned; cleared so that rootBounds() gives an empty
  // rectangle.
  screen_ = nullptr;
  root_ = XCB_WINDOW_NONE;
}

QRect X11Display::rootBounds() const {
  return screen_ != nullptr ? QRect(0, 0, screen_->width_in_pixels, screen_->height_in_pixels) : QRect();
}
