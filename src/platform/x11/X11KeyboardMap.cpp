// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/x11/X11KeyboardMap.h"

#include "platform/x11/QtXcbConnection.h"

#include <QKeyEvent>
#include <xcb/xcb_keysyms.h>

// Asks the server's keysym table for column 0 of the key's scan code, and falls back to the
// event's own keysym when the connection, the scan code, the table or the entry is missing.
quint32 X11KeyboardMap::unshiftedKeysym(const QKeyEvent &key) {
  xcb_connection_t *connection = qtXcbConnection();
  if (connection == nullptr || key.nativeScanCode() == 0) {
    return key.nativeVirtualKey();
  }
  xcb_key_symbols_t *symbols = xcb_key_symbols_alloc(connection);
  if (symbols == nullptr) {
    return key.nativeVirtualKey();
  }
  const xcb_keysym_t keysym = xcb_key_symbols_get_keysym(symbols, static_cast<xcb_keycode_t>(key.nativeScanCode()), 0);
  xcb_key_symbols_free(symbols);
  return keysym != 0 ? keysym : key.nativeVirtualKey();
}
