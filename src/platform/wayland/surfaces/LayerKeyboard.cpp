// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/surfaces/LayerKeyboard.h"

#include <QKeyEvent>
#include <QtGui/private/qxkbcommon_p.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

// Turns the Wayland keyboard events of one seat into Qt key events and modifier changes for its
// handlers. The compositor's keymap comes first and yields the XKB state; modifier events update
// that state, and key() reads it to translate each key. Enter and leave keep the focused surface,
// which is handed on with the key event. Without a state or a focused surface, keys are dropped.
// The listener is static because libwayland keeps the pointer to it.
LayerKeyboard::LayerKeyboard(wl_seat *seat, Handlers handlers)
    : handlers_(std::move(handlers)), keyboard_(owned(wl_seat_get_keyboard(seat), wl_keyboard_destroy,
                                                      wl_keyboard_release, WL_KEYBOARD_RELEASE_SINCE_VERSION)),
      context_(xkb_context_new(XKB_CONTEXT_NO_FLAGS), xkb_context_unref), keymap_(nullptr, xkb_keymap_unref),
      state_(nullptr, xkb_state_unref) {
  static const wl_keyboard_listener listener{
      // keymap
      [](void *data, wl_keyboard *, uint32_t format, int32_t fd, uint32_t size) {
        auto *self = static_cast<LayerKeyboard *>(data);
        if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1) {
          self->keymap(fd, size);
        }
        // The descriptor belongs to the client once received, so it is closed for every format,
        // including those not read.
        close(fd);
      },
      // enter
      [](void *data, wl_keyboard *, uint32_t, wl_surface *surface, wl_array *) {
        static_cast<LayerKeyboard *>(data)->focus_ = surface;
      },
      // leave
      [](void *data, wl_keyboard *, uint32_t, wl_surface *) {
        auto *self = static_cast<LayerKeyboard *>(data);
        self->focus_ = nullptr;
        self->handlers_.modifiers(Qt::NoModifier);
      },
      // key
      [](void *data, wl_keyboard *, uint32_t, uint32_t, uint32_t key, uint32_t state) {
        static_cast<LayerKeyboard *>(data)->key(key, state == WL_KEYBOARD_KEY_STATE_PRESSED);
      },
      // modifiers
      [](void *data, wl_keyboard *, uint32_t, uint32_t depressed, uint32_t latched, uint32_t locked, uint32_t group) {
        auto *self = static_cast<LayerKeyboard *>(data);
        // Without a usable keymap there is no state to update.
        if (self->state_ == nullptr) {
          return;
        }
        xkb_state_update_mask(self->state_.get(), depressed, latched, locked, 0, 0, group);
        self->handlers_.modifiers(QXkbCommon::modifiers(self->state_.get()));
      },
      // repeat_info: a pin acts once per press
      [](void *, wl_keyboard *, int32_t, int32_t) {}};
  wl_keyboard_add_listener(keyboard_.get(), &listener, this);
}

LayerKeyboard::~LayerKeyboard() = default;

// Replaces keymap and state together; if the text does not compile, both end up null and key()
// drops keys until a usable keymap comes.
void LayerKeyboard::keymap(int fd, uint32_t size) {
  if (size == 0 || context_ == nullptr) {
    return;
  }
  void *mapped = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  if (mapped == MAP_FAILED) {
    return;
  }
  // The size counts the terminating null byte, which is not part of the text: a size of 100 means
  // 99 characters.
  keymap_.reset(xkb_keymap_new_from_buffer(context_.get(), static_cast<const char *>(mapped), size - 1,
                                           XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS));
  munmap(mapped, size);
  state_.reset(keymap_ != nullptr ? xkb_state_new(keymap_.get()) : nullptr);
}

// Code 30, the A key on a US keyboard, becomes keycode 38. The symbol and text come from the state
// as the last modifiers event left it.
void LayerKeyboard::key(uint32_t code, bool pressed) {
  if (state_ == nullptr || focus_ == nullptr) {
    return;
  }
  // Wayland counts evdev codes; XKB counts them from 8.
  const xkb_keycode_t keycode = code + 8;
  const xkb_keysym_t keysym = xkb_state_key_get_one_sym(state_.get(), keycode);
  const Qt::KeyboardModifiers modifiers = QXkbCommon::modifiers(state_.get());
  const int qtKey = QXkbCommon::keysymToQtKey(keysym, modifiers, state_.get(), keycode);
  QKeyEvent event(pressed ? QEvent::KeyPress : QEvent::KeyRelease, qtKey, modifiers, keycode, keysym, 0,
                  QXkbCommon::lookupString(state_.get(), keycode));
  handlers_.key(focus_, event);
}
