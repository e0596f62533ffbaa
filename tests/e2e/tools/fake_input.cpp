// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A keyboard and a pointer for a headless KWin, which has none: the tests type and drag
// through KWin's org_kde_kwin_fake_input, offered only to a program whose desktop file
// asks for it.
//   fake_input FIFO
// reads commands from the named pipe FIFO (opened again after each writer), one a line:
//   tap CODE...   presses the evdev key codes in order, then releases them in reverse
//   move X Y      the pointer to the logical point (X, Y)
//   press         the left button; release lets it go
//   mark TEXT     prints "TEXT" on stdout once the compositor has handled all before
// Prints "ready" once the compositor took the device. Ends when the compositor goes, or at
// a command it cannot read (one line on stderr, exit code 1).
#include "fake-input-client-protocol.h"

#include <linux/input-event-codes.h>
#include <wayland-client.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr uint32_t keyboardVersion = 4;

void global(void *data, wl_registry *registry, uint32_t name, const char *interface, uint32_t version) {
  auto **fakeInput = static_cast<org_kde_kwin_fake_input **>(data);
  if (std::strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 && version >= keyboardVersion) {
    *fakeInput = static_cast<org_kde_kwin_fake_input *>(
        wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, keyboardVersion));
  }
}

void globalRemoved(void * /*data*/, wl_registry * /*registry*/, uint32_t /*name*/) {}

const wl_registry_listener registryListener{global, globalRemoved};

int fail(const std::string &message) {
  std::cerr << "fake_input: " << message << std::endl;
  return 1;
}

} // namespace

int main(int argc, char *argv[]) {
  if (argc != 2) {
    return fail("usage: fake_input FIFO");
  }
  wl_display *display = wl_display_connect(nullptr);
  if (display == nullptr) {
    return fail("no Wayland display");
  }
  org_kde_kwin_fake_input *fakeInput = nullptr;
  wl_registry *registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &registryListener, &fakeInput);
  wl_display_roundtrip(display);
  if (fakeInput == nullptr) {
    return fail("the compositor offers no fake input with keys");
  }
  org_kde_kwin_fake_input_authenticate(fakeInput, "Vistel tests", "typing the shortcuts under test");
  if (wl_display_roundtrip(display) < 0) {
    return fail("the compositor is gone");
  }
  std::cout << "ready" << std::endl;
  while (true) {
    std::ifstream commands(argv[1]);
    if (!commands) {
      return fail(std::string("cannot open ") + argv[1]);
    }
    std::string line;
    while (std::getline(commands, line)) {
      std::istringstream words(line);
      std::string command;
      words >> command;
      if (command == "mark") {
        std::string text;
        std::getline(words >> std::ws, text);
        if (wl_display_roundtrip(display) < 0) {
          return fail("the compositor is gone");
        }
        std::cout << text << std::endl;
        continue;
      }
      if (command == "move") {
        double x = 0;
        double y = 0;
        if (!(words >> x >> y)) {
          return fail("cannot read the point of " + line);
        }
        org_kde_kwin_fake_input_pointer_motion_absolute(fakeInput, wl_fixed_from_double(x), wl_fixed_from_double(y));
      } else if (command == "press" || command == "release") {
        org_kde_kwin_fake_input_button(fakeInput, BTN_LEFT,
                                       command == "press" ? WL_POINTER_BUTTON_STATE_PRESSED
                                                          : WL_POINTER_BUTTON_STATE_RELEASED);
      } else if (command != "tap") {
        return fail("cannot read the command " + line);
      }
      if (command != "tap") {
        if (wl_display_roundtrip(display) < 0) {
          return fail("the compositor is gone");
        }
        continue;
      }
      std::vector<uint32_t> codes;
      for (uint32_t code = 0; words >> code;) {
        codes.push_back(code);
      }
      if (codes.empty() || !words.eof()) {
        return fail("cannot read the keys of " + line);
      }
      for (const uint32_t code : codes) {
        org_kde_kwin_fake_input_keyboard_key(fakeInput, code, WL_KEYBOARD_KEY_STATE_PRESSED);
      }
      for (auto code = codes.rbegin(); code != codes.rend(); ++code) {
        org_kde_kwin_fake_input_keyboard_key(fakeInput, *code, WL_KEYBOARD_KEY_STATE_RELEASED);
      }
      if (wl_display_roundtrip(display) < 0) {
        return fail("the compositor is gone");
      }
    }
  }
}
