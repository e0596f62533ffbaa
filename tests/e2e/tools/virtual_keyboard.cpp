// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A keyboard of a given layout for a headless wlroots compositor, which has none: the
// keymap XKB makes for the layout, handed over as a real keyboard's, and keys by their
// evdev codes, so the compositor sees exactly what that keyboard sends. (wtype sends
// symbols through a keymap of its own, which no layout can change.)
//   virtual_keyboard LAYOUT FIFO
// reads commands from the named pipe FIFO (opened again after each writer), one a line:
//   layout NAME   the keyboard becomes one of that layout ("de", "fr", "us")
//   tap CODE...   presses the evdev key codes in order, then releases them in reverse
//   mark TEXT     prints "TEXT" on stdout once the compositor has handled all before
// Prints "ready" once the compositor has the keyboard. Ends when the compositor goes, or
// at a command it cannot read (one line on stderr, exit code 1).
#include "CommandLoop.h"
#include "VirtualDeviceGlobals.h"

#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

namespace {

// zwp_virtual_keyboard_unstable_v1, declared here as its XML describes it: no package of
// this system ships that file.
const wl_interface *noTypes[4] = {nullptr, nullptr, nullptr, nullptr};
const wl_message keyboardRequests[] = {
    {"keymap", "uhu", noTypes},
    {"key", "uuu", noTypes},
    {"modifiers", "uuuu", noTypes},
    {"destroy", "", noTypes},
};
const wl_interface keyboardInterface{"zwp_virtual_keyboard_v1", 1, 4, keyboardRequests, 0, nullptr};
const wl_interface *createTypes[] = {&wl_seat_interface, &keyboardInterface};
const wl_message managerRequests[] = {{"create_virtual_keyboard", "on", createTypes}};
const wl_interface managerInterface{"zwp_virtual_keyboard_manager_v1", 1, 1, managerRequests, 0, nullptr};
enum KeyboardRequest : uint32_t { keymapRequest = 0, keyRequest = 1, modifiersRequest = 2 };

struct KeymapRelease {
  void operator()(xkb_keymap *keymap) const { xkb_keymap_unref(keymap); }
};
struct StateRelease {
  void operator()(xkb_state *state) const { xkb_state_unref(state); }
};

// The keyboard, its keymap and the state of its keys as the compositor is told them.
class Keyboard {
public:
  Keyboard(wl_proxy *keyboard, xkb_context *context) : keyboard_(keyboard), context_(context) {}

  bool setLayout(const std::string &layout) {
    const xkb_rule_names names{nullptr, nullptr, layout.c_str(), nullptr, nullptr};
    std::unique_ptr<xkb_keymap, KeymapRelease> keymap(
        xkb_keymap_new_from_names(context_, &names, XKB_KEYMAP_COMPILE_NO_FLAGS));
    if (!keymap) {
      return false;
    }
    const std::unique_ptr<char, decltype(&std::free)> text(
        xkb_keymap_get_as_string(keymap.get(), XKB_KEYMAP_FORMAT_TEXT_V1), &std::free);
    const size_t size = std::strlen(text.get()) + 1;
    const int fd = memfd_create("keymap", MFD_CLOEXEC);
    if (fd < 0 || write(fd, text.get(), size) != static_cast<ssize_t>(size)) {
      return false;
    }
    wl_proxy_marshal_flags(keyboard_, keymapRequest, nullptr, 1, 0, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd,
                           static_cast<uint32_t>(size));
    close(fd);
    state_.reset(xkb_state_new(keymap.get()));
    keymap_ = std::move(keymap);
    sendModifiers();
    return state_ != nullptr;
  }

  void key(uint32_t code, bool pressed) {
    wl_proxy_marshal_flags(keyboard_, keyRequest, nullptr, 1, 0, VirtualDeviceGlobals::now(), code,
                           pressed ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
    // The compositor takes the modifiers as the keyboard says them, as a real one's driver
    // works them out from its keys: XKB's key codes are evdev's plus 8.
    xkb_state_update_key(state_.get(), code + 8, pressed ? XKB_KEY_DOWN : XKB_KEY_UP);
    sendModifiers();
  }

private:
  void sendModifiers() {
    if (!state_) {
      return;
    }
    wl_proxy_marshal_flags(keyboard_, modifiersRequest, nullptr, 1, 0,
                           xkb_state_serialize_mods(state_.get(), XKB_STATE_MODS_DEPRESSED),
                           xkb_state_serialize_mods(state_.get(), XKB_STATE_MODS_LATCHED),
                           xkb_state_serialize_mods(state_.get(), XKB_STATE_MODS_LOCKED),
                           xkb_state_serialize_layout(state_.get(), XKB_STATE_LAYOUT_EFFECTIVE));
  }

  wl_proxy *keyboard_;
  xkb_context *context_;
  std::unique_ptr<xkb_keymap, KeymapRelease> keymap_;
  std::unique_ptr<xkb_state, StateRelease> state_;
};

} // namespace

int main(int argc, char *argv[]) {
  CommandLoop loop("virtual_keyboard");
  if (argc != 3) {
    return loop.fail("usage: virtual_keyboard LAYOUT FIFO");
  }
  wl_display *display = wl_display_connect(nullptr);
  if (display == nullptr) {
    return loop.fail("no Wayland display");
  }
  const VirtualDeviceGlobals globals(display, managerInterface);
  if (globals.seat() == nullptr || globals.manager() == nullptr) {
    return loop.fail("the compositor offers no virtual keyboard");
  }
  wl_proxy *created = wl_proxy_marshal_flags(globals.manager(), 0, &keyboardInterface, 1, 0, globals.seat(), nullptr);
  xkb_context *context = xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES);
  Keyboard keyboard(created, context);
  if (context == nullptr || !keyboard.setLayout(argv[1])) {
    return loop.fail(std::string("XKB makes no keymap of the layout ") + argv[1]);
  }
  loop.on("layout", [&](std::istringstream &words, const std::string &line) -> CommandLoop::Fault {
    std::string layout;
    if (!(words >> layout) || !keyboard.setLayout(layout)) {
      return "XKB makes no keymap of " + line;
    }
    return std::nullopt;
  });
  loop.on("tap", CommandLoop::tap([&](uint32_t code, bool pressed) { keyboard.key(code, pressed); }));
  return loop.run(display, argv[2]);
}
