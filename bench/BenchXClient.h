// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

// A benchmark's own view of the X server (DISPLAY): key presses and pointer motion through
// XTest, map events on the root, single pixels.
class XClient {
public:
  XClient();
  ~XClient();
  XClient(const XClient &) = delete;
  XClient &operator=(const XClient &) = delete;

  // Presses the keys in order and releases them in reverse, in one flush.
  void press(std::initializer_list<xcb_keysym_t> keysyms);
  void movePointer(int x, int y);
  uint32_t pixel(int x, int y);
  // Map (true) or unmap (false) notices of top-level windows since the last call.
  std::vector<bool> mapChanges();

private:
  xcb_connection_t *connection_;
  xcb_window_t root_ = 0;
  xcb_key_symbols_t *symbols_ = nullptr;
};
