// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A pointer device for a headless wlroots compositor, which has none: the tests drive it
// through zwlr_virtual_pointer_v1, one device for the whole test as a real mouse would be.
//   virtual_pointer WIDTH HEIGHT FIFO
// reads commands from the named pipe FIFO (opened again after each writer), one a line:
//   move X Y          to the layout point (X, Y), logical, from the layout's top-left
//   press BUTTON      left | right | middle
//   release BUTTON
//   scroll NOTCHES    turns the wheel: positive towards the user (down), negative away (up)
//   mark TEXT         prints "TEXT" on stdout once the compositor has handled all before
// WIDTH and HEIGHT are the layout's size in logical points: the compositor maps absolute
// motion onto the box around all outputs. Prints "ready" once the device exists. Ends when
// the compositor goes, or at a command it cannot read (one line on stderr, exit code 1).
#include "CommandLoop.h"
#include "VirtualDeviceGlobals.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

#include <linux/input-event-codes.h>
#include <wayland-client.h>

#include <cstdint>
#include <optional>
#include <sstream>
#include <string>

namespace {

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

int main(int argc, char *argv[]) {
  CommandLoop loop("virtual_pointer");
  if (argc != 4) {
    return loop.fail("usage: virtual_pointer WIDTH HEIGHT FIFO");
  }
  const auto number = [](const std::string &text) { return static_cast<uint32_t>(std::stoul(text)); };
  const uint32_t width = number(argv[1]);
  const uint32_t height = number(argv[2]);
  wl_display *display = wl_display_connect(nullptr);
  if (display == nullptr) {
    return loop.fail("no Wayland display");
  }
  const VirtualDeviceGlobals globals(display, zwlr_virtual_pointer_manager_v1_interface);
  if (globals.seat() == nullptr || globals.manager() == nullptr) {
    return loop.fail("the compositor offers no virtual pointer");
  }
  zwlr_virtual_pointer_v1 *pointer = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(
      reinterpret_cast<zwlr_virtual_pointer_manager_v1 *>(globals.manager()), globals.seat());
  loop.on("move", [&](std::istringstream &words, const std::string & /*line*/) -> CommandLoop::Fault {
    std::string x;
    std::string y;
    words >> x >> y;
    zwlr_virtual_pointer_v1_motion_absolute(pointer, VirtualDeviceGlobals::now(), number(x), number(y), width, height);
    zwlr_virtual_pointer_v1_frame(pointer);
    return std::nullopt;
  });
  const auto button = [&](wl_pointer_button_state state) {
    return [&, state](std::istringstream &words, const std::string & /*line*/) -> CommandLoop::Fault {
      std::string name;
      words >> name;
      uint32_t code = 0;
      if (!buttonCode(name, code)) {
        return "unknown button " + name;
      }
      zwlr_virtual_pointer_v1_button(pointer, VirtualDeviceGlobals::now(), code, state);
      zwlr_virtual_pointer_v1_frame(pointer);
      return std::nullopt;
    };
  };
  loop.on("press", button(WL_POINTER_BUTTON_STATE_PRESSED));
  loop.on("release", button(WL_POINTER_BUTTON_STATE_RELEASED));
  loop.on("scroll", [&](std::istringstream &words, const std::string & /*line*/) -> CommandLoop::Fault {
    std::string notches;
    words >> notches;
    const int count = std::stoi(notches);
    // A wheel's notch: 10 units of scrolling, one discrete step.
    zwlr_virtual_pointer_v1_axis_source(pointer, WL_POINTER_AXIS_SOURCE_WHEEL);
    zwlr_virtual_pointer_v1_axis_discrete(pointer, VirtualDeviceGlobals::now(), WL_POINTER_AXIS_VERTICAL_SCROLL,
                                          wl_fixed_from_int(10 * count), count);
    zwlr_virtual_pointer_v1_frame(pointer);
    return std::nullopt;
  });
  return loop.run(display, argv[3]);
}
