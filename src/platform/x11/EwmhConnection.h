// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <xcb/xcb_ewmh.h>

// The EWMH atoms of an X connection, ready for xcb-ewmh's calls, wiped when it goes.
class EwmhConnection : public xcb_ewmh_connection_t {
public:
  // A null connection leaves it not ready.
  explicit EwmhConnection(xcb_connection_t *x11);
  ~EwmhConnection();
  EwmhConnection(const EwmhConnection &) = delete;
  EwmhConnection &operator=(const EwmhConnection &) = delete;

  bool ready() const { return ready_; }

private:
  bool ready_ = false;
};
