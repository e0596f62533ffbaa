// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/linux/KeyboardLayoutNames.h"

#include <cstdint>
#include <memory>
#include <optional>

// What a stored shortcut produces on a keyboard layout. The shortcut names its key by the
// character it types unshifted on a US keyboard; the user presses the key of their layout
// that types it (or, where none does, the key in the US key's place) with the modifiers.
// Desktops that match shortcuts by what the keys produce need the result: with Shift,
// the 4 key types "$" on a US layout, "$" on a German one and "4" on a French one.
class LayoutKeys {
public:
  // A layout XKB cannot make gives no keys.
  explicit LayoutKeys(const KeyboardLayoutNames &names);
  ~LayoutKeys();
  LayoutKeys(const LayoutKeys &) = delete;
  LayoutKeys &operator=(const LayoutKeys &) = delete;

  bool valid() const;
  // The XKB keysym the combination types (Shift and the layout applied), NumLock on.
  std::optional<uint32_t> producedKeysym(uint32_t keyCode, uint32_t modifiers) const;
  // The key as KWin hands it to kglobalaccel: Qt's code of the produced key, with the
  // modifiers that did not go into producing it (Shift stays with a letter).
  std::optional<int> kglobalaccelKey(uint32_t keyCode, uint32_t modifiers) const;
  // The same key as a keysym (a letter's in lower case) and the stored modifier bits left:
  // the form of a desktop that takes keysyms and matches them as KWin does.
  struct TypedKey {
    uint32_t keysym = 0;
    uint32_t modifiers = 0;
    bool operator==(const TypedKey &) const = default;
  };
  std::optional<TypedKey> typedKey(uint32_t keyCode, uint32_t modifiers) const;

private:
  struct Keymaps;
  struct Pressed;
  std::optional<Pressed> press(uint32_t keyCode, uint32_t modifiers) const;

  std::unique_ptr<Keymaps> keymaps_;
};
