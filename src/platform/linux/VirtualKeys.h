// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <optional>

// The stored shortcut vocabulary (virtual key codes of a US layout) ↔ XKB keysyms (the names X11 and Wayland share).
// Every key that has a code there is mapped, the keypad's keys and F13–F20 included; a keysym outside it has no code.
namespace VirtualKeys {
std::optional<uint32_t> keysymFor(uint32_t virtualKeyCode);
std::optional<uint32_t> virtualKeyCodeFor(uint32_t keysym);
} // namespace VirtualKeys
