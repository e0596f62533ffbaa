// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

// Keys as preferences.json stores them: the virtual key codes of a US keyboard, named where
// the system code speaks of a key. Adapters map their own key names onto these numbers.
namespace KeyCodes {
inline constexpr uint32_t digit3 = 20;
inline constexpr uint32_t digit4 = 21;
inline constexpr uint32_t digit6 = 22;
inline constexpr uint32_t digit5 = 23;
inline constexpr uint32_t digit7 = 26;
inline constexpr uint32_t digit8 = 28;
inline constexpr uint32_t returnKey = 36;
inline constexpr uint32_t tab = 48;
inline constexpr uint32_t space = 49;
inline constexpr uint32_t deleteKey = 51; // Backspace
inline constexpr uint32_t escape = 53;
inline constexpr uint32_t f17 = 64;
inline constexpr uint32_t keypadEnter = 76;
inline constexpr uint32_t f18 = 79;
inline constexpr uint32_t f19 = 80;
inline constexpr uint32_t f20 = 90;
inline constexpr uint32_t f5 = 96;
inline constexpr uint32_t f6 = 97;
inline constexpr uint32_t f7 = 98;
inline constexpr uint32_t f3 = 99;
inline constexpr uint32_t f8 = 100;
inline constexpr uint32_t f9 = 101;
inline constexpr uint32_t f11 = 103;
inline constexpr uint32_t f13 = 105;
inline constexpr uint32_t f16 = 106;
inline constexpr uint32_t f14 = 107;
inline constexpr uint32_t f10 = 109;
inline constexpr uint32_t f12 = 111;
inline constexpr uint32_t f15 = 113;
inline constexpr uint32_t insert = 114; // Help on the keyboards the numbering comes from
inline constexpr uint32_t home = 115;
inline constexpr uint32_t pageUp = 116;
inline constexpr uint32_t forwardDelete = 117;
inline constexpr uint32_t f4 = 118;
inline constexpr uint32_t end = 119;
inline constexpr uint32_t f2 = 120;
inline constexpr uint32_t pageDown = 121;
inline constexpr uint32_t f1 = 122;
inline constexpr uint32_t leftArrow = 123;
inline constexpr uint32_t rightArrow = 124;
inline constexpr uint32_t downArrow = 125;
inline constexpr uint32_t upArrow = 126;
} // namespace KeyCodes

// The modifier bits of a stored shortcut (distinct from ModifierFlags, those of a key event).
namespace ShortcutModifiers {
inline constexpr uint32_t command = 0x0100; // Super
inline constexpr uint32_t shift = 0x0200;
inline constexpr uint32_t option = 0x0800; // Alt
inline constexpr uint32_t control = 0x1000;
} // namespace ShortcutModifiers
