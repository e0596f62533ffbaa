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
#include "CommandLoop.h"
#include "fake-input-client-protocol.h"

#include <linux/input-event-codes.h>
#include <wayland-client.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>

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

} // namespace

int main(int argc, char *argv[]) {
  CommandLoop loop("fake_input");
  if (argc != 2) {
    return loop.fail("usage: fake_input FIFO");
  }
  wl_display *display = wl_display_connect(nullptr);
  if (display == nullptr) {
    return loop.fail("no Wayland display");
  }
  org_kde_kwin_fake_input *fakeInput = nullptr;
  wl_registry *registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &registryListener, &fakeInput);
  wl_display_roundtrip(display);
  if (fakeInput == nullptr) {
    return loop.fail("the compositor offers no fake input with keys");
  }
  org_kde_kwin_fake_input_authenticate(fakeInput, "Vistel tests", "typing the shortcuts under test");
  loop.on("tap", CommandLoop::tap([&](uint32_t code, bool pressed) {
            org_kde_kwin_fake_input_keyboard_key(
                fakeInput, code, pressed ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
          }));
  loop.on("move", [&](std::istringstream &words, const std::string &line) -> CommandLoop::Fault {
    double x = 0;
    double y = 0;
    if (!(words >> x >> y)) {
      return "cannot read the point of " + line;
    }
    org_kde_kwin_fake_input_pointer_motion_absolute(fakeInput, wl_fixed_from_double(x), wl_fixed_from_double(y));
    return std::nullopt;
  });
  const auto button = [&](wl_pointer_button_state state) {
    return [&, state](std::istringstream & /*words*/, const std::string & /*line*/) -> CommandLoop::Fault {
      org_kde_kwin_fake_input_button(fakeInput, BTN_LEFT, state);
      return std::nullopt;
    };
  };
  loop.on("press", button(WL_POINTER_BUTTON_STATE_PRESSED));
  loop.on("release", button(WL_POINTER_BUTTON_STATE_RELEASED));
  return loop.run(display, argv[1]);
}
