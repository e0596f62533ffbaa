/*
 * Translates stored key codes to X keysyms and back by searching one constant table, so both
 * directions rest on the same pairs. A keysym is first normalised: a capital letter becomes its
 * small one, then an alias becomes the main keysym of its key, and only then is the table
 * searched. Aliases play no part in the other direction, so several keysyms can give one code
 * while a code gives one keysym. Whatever has no row yields none.
 */
#include "platform/x11/VirtualKeys.h"

#include <X11/XF86keysym.h>
#include <X11/keysym.h>
#include <array>
#include <utility>

namespace {

// Key position codes of a US keyboard and the unshifted keysym each key types.
constexpr auto table = std::to_array<std::pair<uint32_t, uint32_t>>({
    {0, XK_a},
    {1, XK_s},
    {2, XK_d},
    {3, XK_f},
    {4, XK_h},
    {5, XK_g},
    {6, XK_z},
    {7, XK_x},
    {8, XK_c},
    {9, XK_v},
    {11, XK_b},
    {12, XK_q},
    {13, XK_w},
    {14, XK_e},
    {15, XK_r},
    {16, XK_y},
    {17, XK_t},
    {18, XK_1},
    {19, XK_2},
    {20, XK_3},
    {21, XK_4},
    {22, XK_6},
    {23, XK_5},
    {24, XK_equal},
    {25, XK_9},
    {26, XK_7},
    {27, XK_minus},
    {28, XK_8},
    {29, XK_0},
    {30, XK_bracketright},
    {31, XK_o},
    {32, XK_u},
    {33, XK_bracketleft},
    {34, XK_i},
    {35, XK_p},
    {36, XK_Return},
    {37, XK_l},
    {38, XK_j},
    {39, XK_apostrophe},
    {40, XK_k},
    {41, XK_semicolon},
    {42, XK_backslash},
    {43, XK_comma},
    {44, XK_slash},
    {45, XK_n},
    {46, XK_m},
    {47, XK_period},
    {48, XK_Tab},
    {49, XK_space},
    {50, XK_grave},
    {51, XK_BackSpace},
    {53, XK_Escape},
    {96, XK_F5},
    {97, XK_F6},
    {98, XK_F7},
    {99, XK_F3},
    {100, XK_F8},
    {101, XK_F9},
    {103, XK_F11},
    {109, XK_F10},
    {111, XK_F12},
    {115, XK_Home},
    {116, XK_Prior},
    {117, XK_Delete},
    {118, XK_F4},
    {119, XK_End},
    {120, XK_F2},
    {121, XK_Next},
    {122, XK_F1},
    {123, XK_Left},
    {124, XK_Right},
    {125, XK_Down},
    {126, XK_Up},
    {105, XK_F13},
    {107, XK_F14},
    {113, XK_F15},
    {106, XK_F16},
    {64, XK_F17},
    {79, XK_F18},
    {80, XK_F19},
    {90, XK_F20},
    {114, XK_Insert},
    {71, XK_Clear},
    {65, XK_KP_Decimal},
    {67, XK_KP_Multiply},
    {69, XK_KP_Add},
    {75, XK_KP_Divide},
    {76, XK_KP_Enter},
    {78, XK_KP_Subtract},
    {81, XK_KP_Equal},
    {82, XK_KP_0},
    {83, XK_KP_1},
    {84, XK_KP_2},
    {85, XK_KP_3},
    {86, XK_KP_4},
    {87, XK_KP_5},
    {88, XK_KP_6},
    {89, XK_KP_7},
    {91, XK_KP_8},
    {92, XK_KP_9},
    {72, XF86XK_AudioRaiseVolume},
    {73, XF86XK_AudioLowerVolume},
    {74, XF86XK_AudioMute},
});

// Other keysyms of the same keys: the keypad without Num Lock, and Help, whose code PC
// keyboards give to Insert.
constexpr auto aliases = std::to_array<std::pair<uint32_t, uint32_t>>({
    {XK_KP_Delete, XK_KP_Decimal},
    {XK_KP_Separator, XK_KP_Decimal},
    {XK_KP_Insert, XK_KP_0},
    {XK_KP_End, XK_KP_1},
    {XK_KP_Down, XK_KP_2},
    {XK_KP_Next, XK_KP_3},
    {XK_KP_Left, XK_KP_4},
    {XK_KP_Begin, XK_KP_5},
    {XK_KP_Right, XK_KP_6},
    {XK_KP_Home, XK_KP_7},
    {XK_KP_Up, XK_KP_8},
    {XK_KP_Prior, XK_KP_9},
    {XK_Help, XK_Insert},
    {XK_ISO_Left_Tab, XK_Tab},
});

// The first matching row wins, so a code or keysym entered twice would hide its later row. The row
// is returned as a copy.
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

// Codes without a row, such as 10 or 52, give none.
std::optional<uint32_t> keysymFor(uint32_t virtualKeyCode) {
  const auto entry = find([&](const auto &e) { return e.first == virtualKeyCode; });
  return entry ? std::optional(entry->second) : std::nullopt;
}

std::optional<uint32_t> virtualKeyCodeFor(uint32_t keysym) {
  // Shifted letters name the same keys.
  if (keysym >= XK_A && keysym <= XK_Z) {
    // Both ranges run in the same order, so one offset serves all 26 letters: XK_S becomes XK_s
    // and gives code 1. Shifted digits and signs are not folded, so XK_exclam gives none.
    keysym += XK_a - XK_A;
  }
  // One pass is enough because each alias leads straight to a keysym in the table, never to
  // another alias. XK_ISO_Left_Tab, which Shift+Tab commonly produces, becomes XK_Tab and gives
  // code 48. The way back is not symmetric: XK_Help gives 114, and 114 gives XK_Insert.
  for (const auto &[alias, primary] : aliases) {
    if (keysym == alias) {
      keysym = primary;
      break;
    }
  }
  const auto entry = find([&](const auto &e) { return e.second == keysym; });
  return entry ? std::optional(entry->first) : std::nullopt;
}

} // namespace VirtualKeys
