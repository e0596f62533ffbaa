// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A pointer device for a headless wlroots compositor, which has none: the tests drive it
// through zwlr_virtual_pointer_v1, one device for the whole test as a real mouse would be.
//   virtual_pointer WIDTH HEIGHT FIFO
// reads commands from the named pipe FIFO (opened again after each writer), one a line:
//   move X Y          to the layout point (X, Y), logical, from the layout's top-left
//   press BUTTON      left | right | middle
//   release BUTTON
//   mark TEXT         prints "TEXT" on stdout once the compositor has handled all before
// WIDTH and HEIGHT are the layout's size in logical points: the compositor maps absolute
// motion onto the box around all outputs. Prints "ready" once the device exists. Ends when
// the compositor goes, or at a command it cannot read (one line on stderr, exit code 1).
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

#include <linux/input-event-codes.h>
#include <wayland-client.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <time.h>

namespace {

struct Globals {
  wl_seat *seat = nullptr;
  zwlr_virtual_pointer_manager_v1 *manager = nullptr;
};

void global(void *data, wl_registry *registry, uint32_t name, const char *interface, uint32_t /*version*/) {
  auto *globals = static_cast<Globals *>(data);
  if (std::strcmp(interface, wl_seat_interface.name) == 0 && globals->seat == nullptr) {
    globals->seat = static_cast<wl_seat *>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
  } else if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0) {
    globals->manager = static_cast<zwlr_virtual_pointer_manager_v1 *>(
        wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
  }
}

void globalRemoved(void * /*data*/, wl_registry * /*registry*/, uint32_t /*name*/) {}

const wl_registry_listener registryListener{global, globalRemoved};

uint32_t milliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<uint32_t>(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

bool buttonCode(const std::string &name, uint32_t &code) {
  if (name == "left") {
    code = BTN_LEFT;
  } else if (name == "right") {
    code = BTN_RIGHT;
  } else if (name == "middle") {
    code = BTN_MIDDLE;
  } else {
    return false;
  }
  return true;
}

} // namespace

namespace {

int fail(const std::string &message) {
  std::cerr << "virtual_pointer: " << message << std::endl;
  return 1;
}

} // namespace

int main(int argc, char *argv[]) {
  if (argc != 4) {
    return fail("usage: virtual_pointer WIDTH HEIGHT FIFO");
  }
  const auto number = [](const std::string &text) { return static_cast<uint32_t>(std::stoul(text)); };
  const uint32_t width = number(argv[1]);
  const uint32_t height = number(argv[2]);
  wl_display *display = wl_display_connect(nullptr);
  if (display == nullptr) {
    return fail("no Wayland display");
  }
  Globals globals;
  wl_registry *registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &registryListener, &globals);
  wl_display_roundtrip(display);
  if (globals.seat == nullptr || globals.manager == nullptr) {
    return fail("the compositor offers no virtual pointer");
  }
  zwlr_virtual_pointer_v1 *pointer =
      zwlr_virtual_pointer_manager_v1_create_virtual_pointer(globals.manager, globals.seat);
  if (wl_display_roundtrip(display) < 0) {
    return fail("the compositor is gone");
  }
  std::cout << "ready" << std::endl;
  while (true) {
    std::ifstream commands(argv[3]);
    if (!commands) {
      return fail(std::string("cannot open ") + argv[3]);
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
        std::string x;
        std::string y;
        words >> x >> y;
        zwlr_virtual_pointer_v1_motion_absolute(pointer, milliseconds(), number(x), number(y), width, height);
      } else if (command == "press" || command == "release") {
        std::string name;
        words >> name;
        uint32_t code = 0;
        if (!buttonCode(name, code)) {
          return fail("unknown button " + name);
        }
        zwlr_virtual_pointer_v1_button(pointer, milliseconds(), code,
                                       command == "press" ? WL_POINTER_BUTTON_STATE_PRESSED
                                                          : WL_POINTER_BUTTON_STATE_RELEASED);
      } else {
        return fail("cannot read the command " + line);
      }
      zwlr_virtual_pointer_v1_frame(pointer);
      if (wl_display_roundtrip(display) < 0) {
        return fail("the compositor is gone");
      }
    }
  }
}
