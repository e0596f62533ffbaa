// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/wayland/client/ProtocolObject.h"

#include <Qt>
#include <functional>
#include <memory>

class QKeyEvent;
struct wl_keyboard;
struct wl_seat;
struct wl_surface;
struct xkb_context;
struct xkb_keymap;
struct xkb_state;

// The seat's keyboard on a connection of our own: the keys pressed while one of its surfaces
// has the keyboard, as Qt's key events read through the compositor's keymap, and the
// modifiers held (none while the keyboard is elsewhere).
class LayerKeyboard {
public:
  struct Handlers {
    std::function<void(wl_surface *surface, QKeyEvent &event)> key;
    std::function<void(Qt::KeyboardModifiers modifiers)> modifiers;
  };

  LayerKeyboard(wl_seat *seat, Handlers handlers);
  ~LayerKeyboard();
  LayerKeyboard(const LayerKeyboard &) = delete;
  LayerKeyboard &operator=(const LayerKeyboard &) = delete;

private:
  void keymap(int fd, uint32_t size);
  void key(uint32_t code, bool pressed);

  Handlers handlers_;
  ProtocolObject<wl_keyboard> keyboard_;
  std::unique_ptr<xkb_context, void (*)(xkb_context *)> context_;
  std::unique_ptr<xkb_keymap, void (*)(xkb_keymap *)> keymap_;
  std::unique_ptr<xkb_state, void (*)(xkb_state *)> state_;
  wl_surface *focus_ = nullptr;
};
