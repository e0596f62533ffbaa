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
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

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

struct Globals {
  wl_seat *seat = nullptr;
  wl_proxy *manager = nullptr;
};

void global(void *data, wl_registry *registry, uint32_t name, const char *interface, uint32_t /*version*/) {
  auto *globals = static_cast<Globals *>(data);
  if (std::strcmp(interface, wl_seat_interface.name) == 0 && globals->seat == nullptr) {
    globals->seat = static_cast<wl_seat *>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
  } else if (std::strcmp(interface, managerInterface.name) == 0) {
    globals->manager = static_cast<wl_proxy *>(wl_registry_bind(registry, name, &managerInterface, 1));
  }
}

void globalRemoved(void * /*data*/, wl_registry * /*registry*/, uint32_t /*name*/) {}

const wl_registry_listener registryListener{global, globalRemoved};

int fail(const std::string &message) {
  std::cerr << "virtual_keyboard: " << message << std::endl;
  return 1;
}

uint32_t milliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<uint32_t>(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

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
    wl_proxy_marshal_flags(keyboard_, keyRequest, nullptr, 1, 0, milliseconds(), code,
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
  if (argc != 3) {
    return fail("usage: virtual_keyboard LAYOUT FIFO");
  }
  wl_display *display = wl_display_connect(nullptr);
  if (display == nullptr) {
    return fail("no Wayland display");
  }
  Globals globals;
  wl_registry *registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &registryListener, &globals);
  wl_display_roundtrip(display);
  if (globals.seat == nullptr || globals.manager == nullptr) {
    return fail("the compositor offers no virtual keyboard");
  }
  wl_proxy *created = wl_proxy_marshal_flags(globals.manager, 0, &keyboardInterface, 1, 0, globals.seat, nullptr);
  xkb_context *context = xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES);
  Keyboard keyboard(created, context);
  if (context == nullptr || !keyboard.setLayout(argv[1])) {
    return fail(std::string("XKB makes no keymap of the layout ") + argv[1]);
  }
  if (wl_display_roundtrip(display) < 0) {
    return fail("the compositor is gone");
  }
  std::cout << "ready" << std::endl;
  while (true) {
    std::ifstream commands(argv[2]);
    if (!commands) {
      return fail(std::string("cannot open ") + argv[2]);
    }
    for (std::string line; std::getline(commands, line);) {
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
      if (command == "layout") {
        std::string layout;
        if (!(words >> layout) || !keyboard.setLayout(layout)) {
          return fail("XKB makes no keymap of " + line);
        }
      } else if (command == "tap") {
        std::vector<uint32_t> codes;
        for (uint32_t code = 0; words >> code;) {
          codes.push_back(code);
        }
        if (codes.empty() || !words.eof()) {
          return fail("cannot read the keys of " + line);
        }
        for (const uint32_t code : codes) {
          keyboard.key(code, true);
        }
        for (auto code = codes.rbegin(); code != codes.rend(); ++code) {
          keyboard.key(*code, false);
        }
      } else {
        return fail("cannot read the command " + line);
      }
      if (wl_display_roundtrip(display) < 0) {
        return fail("the compositor is gone");
      }
    }
  }
}
