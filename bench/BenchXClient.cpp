// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BenchXClient.h"

#include <cstdlib>
#include <cstring>
#include <xcb/xtest.h>

XClient::XClient() : connection_(xcb_connect(nullptr, nullptr)) {
  root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
  symbols_ = xcb_key_symbols_alloc(connection_);
  xcb_flush(connection_);
}

XClient::~XClient() {
  xcb_key_symbols_free(symbols_);
  xcb_disconnect(connection_);
}

void XClient::press(std::initializer_list<xcb_keysym_t> keysyms) {
  std::vector<xcb_keycode_t> codes;
  for (const xcb_keysym_t keysym : keysyms) {
    xcb_keycode_t *found = xcb_key_symbols_get_keycode(symbols_, keysym);
    codes.push_back(found != nullptr ? found[0] : 0);
    free(found);
  }
  for (const xcb_keycode_t code : codes) {
    xcb_test_fake_input(connection_, XCB_KEY_PRESS, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
  }
  for (auto code = codes.rbegin(); code != codes.rend(); ++code) {
    xcb_test_fake_input(connection_, XCB_KEY_RELEASE, *code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
  }
  xcb_flush(connection_);
}

void XClient::movePointer(int x, int y) {
  xcb_test_fake_input(connection_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_, static_cast<int16_t>(x),
                      static_cast<int16_t>(y), 0);
  xcb_flush(connection_);
}

uint32_t XClient::pixel(int x, int y) {
  xcb_get_image_reply_t *reply =
      xcb_get_image_reply(connection_,
                          xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, static_cast<int16_t>(x),
                                        static_cast<int16_t>(y), 1, 1, ~0U),
                          nullptr);
  uint32_t value = 0;
  if (reply != nullptr && xcb_get_image_data_length(reply) >= 4) {
    std::memcpy(&value, xcb_get_image_data(reply), 4);
  }
  free(reply);
  return value & 0xffffffU;
}

std::vector<bool> XClient::mapChanges() {
  std::vector<bool> changes;
  while (xcb_generic_event_t *event = xcb_poll_for_event(connection_)) {
    const uint8_t type = event->response_type & 0x7f;
    if (type == XCB_MAP_NOTIFY) {
      changes.push_back(true);
    } else if (type == XCB_UNMAP_NOTIFY) {
      changes.push_back(false);
    }
    free(event);
  }
  return changes;
}