// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/x11/EwmhConnection.h"

EwmhConnection::EwmhConnection(xcb_connection_t *x11) : xcb_ewmh_connection_t{} {
  if (x11 != nullptr) {
    xcb_intern_atom_cookie_t *cookies = xcb_ewmh_init_atoms(x11, this);
    ready_ = xcb_ewmh_init_atoms_replies(this, cookies, nullptr) != 0;
  }
}

EwmhConnection::~EwmhConnection() {
  // Only a successful init leaves memory for the wipe to free; after a null connection or a failed
  // init there is nothing to release.
  if (ready_) {
    xcb_ewmh_connection_wipe(this);
  }
}
