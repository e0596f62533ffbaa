// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/linux/VirtualKeys.h"

#include <X11/XF86keysym.h>
#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <utility>

namespace {

// Every key with a code in the stored vocabulary maps both ways; other keysyms of the
// same key reach the same code; keys without one have none.
TEST(VirtualKeys, EveryKeyWithAStoredCodeMapsBothWays) {
  // Each pair is checked in both directions, so its keysym must be the one that keysymFor() picks
  // for the code, not merely one that leads to it.
  const std::pair<uint32_t, uint32_t> keys[] = {
      {21, XK_4},
      {49, XK_space},
      {36, XK_Return},
      {117, XK_Delete},
      {122, XK_F1},
      {111, XK_F12},
      {105, XK_F13},
      {107, XK_F14},
      {113, XK_F15},
      {106, XK_F16},
      {64, XK_F17},
      {79, XK_F18},
      {80, XK_F19},
      {90, XK_F20},
      {114, XK_Insert},
      {115, XK_Home},
      {119, XK_End},
      {116, XK_Prior},
      {121, XK_Next},
      {123, XK_Left},
      {126, XK_Up},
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
      {87, XK_KP_5},
      {89, XK_KP_7},
      {91, XK_KP_8},
      {92, XK_KP_9},
      {72, XF86XK_AudioRaiseVolume},
      {73, XF86XK_AudioLowerVolume},
      {74, XF86XK_AudioMute},
  };
  for (const auto &[code, keysym] : keys) {
    EXPECT_EQ(VirtualKeys::virtualKeyCodeFor(keysym), code) << std::hex << keysym;
    EXPECT_EQ(VirtualKeys::keysymFor(code), keysym) << code;
  }
  // Checked in one direction only, since several keysyms share a code: XK_KP_0 and XK_KP_Insert
  // both give 82, while keysymFor(82) returns XK_KP_0. XK_A has code 0, so a caller must not read
  // a code of 0 as no key.
  const std::pair<uint32_t, uint32_t> aliases[] = {
      {0, XK_A},        {48, XK_ISO_Left_Tab}, {114, XK_Help},    {82, XK_KP_Insert}, {83, XK_KP_End},
      {84, XK_KP_Down}, {85, XK_KP_Next},      {86, XK_KP_Left},  {87, XK_KP_Begin},  {88, XK_KP_Right},
      {89, XK_KP_Home}, {91, XK_KP_Up},        {92, XK_KP_Prior}, {65, XK_KP_Delete},
  };
  for (const auto &[code, keysym] : aliases) {
    EXPECT_EQ(VirtualKeys::virtualKeyCodeFor(keysym), code) << std::hex << keysym;
  }
  // These keysyms must come back as none, not as the code of some nearby key: F20 has a code, F21
  // has not.
  for (const uint32_t keysym : {XK_Print, XK_Pause, XK_Scroll_Lock, XK_Menu, XK_F21, XK_eacute}) {
    EXPECT_FALSE(VirtualKeys::virtualKeyCodeFor(keysym)) << std::hex << keysym;
  }
  // The way back has the same rule: a code outside the table gives none.
  EXPECT_FALSE(VirtualKeys::keysymFor(0xFFFF));
}

} // namespace
