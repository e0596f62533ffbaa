// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <cstdint>
#include <optional>

// One key-down as the system code sees it: the virtual key code of the key
// (the stored shortcut vocabulary, e.g. 21 for "4", 49 for Space), the text the
// key types without modifiers, and the modifier flags held (ModifierFlags).
struct KeyEvent {
  // The key code of a key that has none in the stored vocabulary.
  static constexpr uint32_t noKeyCode = 0xFFFF;

  uint32_t keyCode = 0;
  std::optional<QString> charactersIgnoringModifiers;
  uint64_t modifierFlags = 0;
  bool isRepeat = false;
};
