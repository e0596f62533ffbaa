// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/linux/VirtualKeys.h"

#include <array>
#include <utility>
#include <xkbcommon/xkbcommon-keysyms.h>

namespace {

// Key position codes of a US keyboard and the unshifted keysym each key types.
constexpr auto table = std::to_array<std::pair<uint32_t, uint32_t>>({
    {0, XKB_KEY_a},
    {1, XKB_KEY_s},
    {2, XKB_KEY_d},
    {3, XKB_KEY_f},
    {4, XKB_KEY_h},
    {5, XKB_KEY_g},
    {6, XKB_KEY_z},
    {7, XKB_KEY_x},
    {8, XKB_KEY_c},
    {9, XKB_KEY_v},
    {11, XKB_KEY_b},
    {12, XKB_KEY_q},
    {13, XKB_KEY_w},
    {14, XKB_KEY_e},
    {15, XKB_KEY_r},
    {16, XKB_KEY_y},
    {17, XKB_KEY_t},
    {18, XKB_KEY_1},
    {19, XKB_KEY_2},
    {20, XKB_KEY_3},
    {21, XKB_KEY_4},
    {22, XKB_KEY_6},
    {23, XKB_KEY_5},
    {24, XKB_KEY_equal},
    {25, XKB_KEY_9},
    {26, XKB_KEY_7},
    {27, XKB_KEY_minus},
    {28, XKB_KEY_8},
    {29, XKB_KEY_0},
    {30, XKB_KEY_bracketright},
    {31, XKB_KEY_o},
    {32, XKB_KEY_u},
    {33, XKB_KEY_bracketleft},
    {34, XKB_KEY_i},
    {35, XKB_KEY_p},
    {36, XKB_KEY_Return},
    {37, XKB_KEY_l},
    {38, XKB_KEY_j},
    {39, XKB_KEY_apostrophe},
    {40, XKB_KEY_k},
    {41, XKB_KEY_semicolon},
    {42, XKB_KEY_backslash},
    {43, XKB_KEY_comma},
    {44, XKB_KEY_slash},
    {45, XKB_KEY_n},
    {46, XKB_KEY_m},
    {47, XKB_KEY_period},
    {48, XKB_KEY_Tab},
    {49, XKB_KEY_space},
    {50, XKB_KEY_grave},
    {51, XKB_KEY_BackSpace},
    {53, XKB_KEY_Escape},
    {96, XKB_KEY_F5},
    {97, XKB_KEY_F6},
    {98, XKB_KEY_F7},
    {99, XKB_KEY_F3},
    {100, XKB_KEY_F8},
    {101, XKB_KEY_F9},
    {103, XKB_KEY_F11},
    {109, XKB_KEY_F10},
    {111, XKB_KEY_F12},
    {115, XKB_KEY_Home},
    {116, XKB_KEY_Prior},
    {117, XKB_KEY_Delete},
    {118, XKB_KEY_F4},
    {119, XKB_KEY_End},
    {120, XKB_KEY_F2},
    {121, XKB_KEY_Next},
    {122, XKB_KEY_F1},
    {123, XKB_KEY_Left},
    {124, XKB_KEY_Right},
    {125, XKB_KEY_Down},
    {126, XKB_KEY_Up},
    {105, XKB_KEY_F13},
    {107, XKB_KEY_F14},
    {113, XKB_KEY_F15},
    {106, XKB_KEY_F16},
    {64, XKB_KEY_F17},
    {79, XKB_KEY_F18},
    {80, XKB_KEY_F19},
    {90, XKB_KEY_F20},
    {114, XKB_KEY_Insert},
    {71, XKB_KEY_Clear},
    {65, XKB_KEY_KP_Decimal},
    {67, XKB_KEY_KP_Multiply},
    {69, XKB_KEY_KP_Add},
    {75, XKB_KEY_KP_Divide},
    {76, XKB_KEY_KP_Enter},
    {78, XKB_KEY_KP_Subtract},
    {81, XKB_KEY_KP_Equal},
    {82, XKB_KEY_KP_0},
    {83, XKB_KEY_KP_1},
    {84, XKB_KEY_KP_2},
    {85, XKB_KEY_KP_3},
    {86, XKB_KEY_KP_4},
    {87, XKB_KEY_KP_5},
    {88, XKB_KEY_KP_6},
    {89, XKB_KEY_KP_7},
    {91, XKB_KEY_KP_8},
    {92, XKB_KEY_KP_9},
    {72, XKB_KEY_XF86AudioRaiseVolume},
    {73, XKB_KEY_XF86AudioLowerVolume},
    {74, XKB_KEY_XF86AudioMute},
});

// Other keysyms of the same keys: the keypad without Num Lock, and Help, whose code PC
// keyboards give to Insert.
constexpr auto aliases = std::to_array<std::pair<uint32_t, uint32_t>>({
    {XKB_KEY_KP_Delete, XKB_KEY_KP_Decimal},
    {XKB_KEY_KP_Separator, XKB_KEY_KP_Decimal},
    {XKB_KEY_KP_Insert, XKB_KEY_KP_0},
    {XKB_KEY_KP_End, XKB_KEY_KP_1},
    {XKB_KEY_KP_Down, XKB_KEY_KP_2},
    {XKB_KEY_KP_Next, XKB_KEY_KP_3},
    {XKB_KEY_KP_Left, XKB_KEY_KP_4},
    {XKB_KEY_KP_Begin, XKB_KEY_KP_5},
    {XKB_KEY_KP_Right, XKB_KEY_KP_6},
    {XKB_KEY_KP_Home, XKB_KEY_KP_7},
    {XKB_KEY_KP_Up, XKB_KEY_KP_8},
    {XKB_KEY_KP_Prior, XKB_KEY_KP_9},
    {XKB_KEY_Help, XKB_KEY_Insert},
    {XKB_KEY_ISO_Left_Tab, XKB_KEY_Tab},
});

// Returns a copy of the first entry that satisfies pred. Both directions search the same table, so
// one entry serves both. Every code and every keysym stands there once, and a new entry has to
// keep it so: a repeated one would be hidden behind the first, and a key would no longer come back
// as itself after a round trip.
template <class Pred> std::optional<std::pair<uint32_t, uint32_t>> find(Pred pred) {
  for (const auto &entry : table) {
    if (pred(entry)) {
      return entry;
    }
  }
  return std::nullopt;
}

} // namespace

namespace VirtualKeys {

// Gives the table's keysym, not an alias: Help is stored as 114, and 114 comes back as Insert. A
// code without an entry, such as 10 or 52, gives no value.
std::optional<uint32_t> keysymFor(uint32_t virtualKeyCode) {
  const auto entry = find([&](const auto &e) { return e.first == virtualKeyCode; });
  return entry ? std::optional(entry->second) : std::nullopt;
}

std::optional<uint32_t> virtualKeyCodeFor(uint32_t keysym) {
  // Shifted letters name the same keys.
  if (keysym >= XKB_KEY_A && keysym <= XKB_KEY_Z) {
    // Adds 0x20, the distance from 'A' to 'a', because the table lists letters in lower case only.
    // Other shifted symbols are not folded: XKB_KEY_exclam does not become XKB_KEY_1 and so has no
    // code.
    keysym += XKB_KEY_a - XKB_KEY_A;
  }
  for (const auto &[alias, primary] : aliases) {
    if (keysym == alias) {
      keysym = primary;
      // One replacement is enough, since no keysym on the right side of aliases is itself an
      // alias. A new alias must point straight at a keysym in the table, or the search below finds
      // nothing.
      break;
    }
  }
  // By now XKB_KEY_KP_End has become XKB_KEY_KP_1 and gives 83, while XKB_KEY_End has stayed as it
  // was and gives 119, so the keypad and the navigation keys remain apart. XKB_KEY_ISO_Left_Tab,
  // which Shift+Tab commonly produces, has become XKB_KEY_Tab and gives 48.
  const auto entry = find([&](const auto &e) { return e.second == keysym; });
  return entry ? std::optional(entry->first) : std::nullopt;
}

} // namespace VirtualKeys
