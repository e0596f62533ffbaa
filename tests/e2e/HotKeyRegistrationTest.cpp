// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The real X11 hot key service behind HotKeyManager, driven through XTest.
#include "XSession.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

namespace {

// Each test runs probe_hotkeys in an X session of its own and reads what it prints: first a line
// with the actions that could not be registered, then one "trigger" line for each action set off.
// Reading the first line with failedLine also orders the steps, since keys are pressed, or a
// second probe started, only after the registration has been reported. pressTriggers then sends a
// combination and polls the output, which keeps growing, so its counts are totals since the probe
// started.
constexpr uint16_t ctrlShift = XSession::Control | XSession::Shift;

struct Shortcut {
  const char *keys;
  uint32_t keysym;
  const char *action;
};

constexpr Shortcut defaults[] = {{"ctrl+shift+4", XK_4, "area"},       {"ctrl+shift+5", XK_5, "window"},
                                 {"ctrl+shift+3", XK_3, "fullscreen"}, {"ctrl+shift+6", XK_6, "ocr"},
                                 {"ctrl+shift+7", XK_7, "repeatArea"}, {"ctrl+shift+8", XK_8, "delayed"}};

// Waits for the probe's report of failed actions and returns that line.
std::string failedLine(const ChildProcess &probe) {
  // A missing report yields text that equals no expected "failed:" line, so the caller's assertion
  // fails and prints the probe's stderr.
  if (!probe.waitForOutput("\n")) {
    return "no report: " + probe.stderrText();
  }
  const std::string out = probe.stdoutText();
  return out.substr(0, out.find('\n'));
}

// Presses `keys` and waits until the probe has reported `times` triggers of `action`.
bool pressTriggers(const XSession &session, const ChildProcess &probe, const std::string &keys,
                   const std::string &action, size_t times) {
  // The newline is part of the search text, so a line still being written does not count yet.
  const std::string line = "trigger " + action + "\n";
  // `times` is a running total: the third press of one shortcut has to pass 3, because the earlier
  // two lines are still in the output.
  return session.key(keys) && waitUntil([&] { return occurrences(probe.stdoutText(), line) >= times; });
}

bool lockIsOn(const XSession &session, const std::string &lock) {
  const std::string state = session.run({"xset", "q"}).out;
  const size_t at = state.find(lock + ":");
  // Skips the colon and the padding after it, then compares two characters: "off" gives "of",
  // which differs from "on".
  return at != std::string::npos && state.compare(state.find_first_not_of(' ', at + lock.size() + 1), 2, "on") == 0;
}

TEST(HotKeyRegistrationTest, DefaultsRegisterAndEachShortcutTriggersItsAction) {
  XSession session;
  ChildProcess &probe = session.start({XSession::binary("probe_hotkeys")});
  ASSERT_EQ(failedLine(probe), "failed:");

  for (const Shortcut &shortcut : defaults) {
    EXPECT_TRUE(session.keyHeldElsewhere(shortcut.keysym, ctrlShift)) << shortcut.keys;
    EXPECT_TRUE(pressTriggers(session, probe, shortcut.keys, shortcut.action, 1)) << shortcut.keys;
  }
  // The waits in the loop accept one or more triggers, so this exact total is what exposes a
  // doubled or stray one.
  EXPECT_EQ(occurrences(probe.stdoutText(), "trigger "), 6U) << probe.stdoutText();
}

TEST(HotKeyRegistrationTest, ShortcutsStillTriggerWithNumLockAndCapsLockOn) {
  XSession session;
  ChildProcess &probe = session.start({XSession::binary("probe_hotkeys")});
  ASSERT_EQ(failedLine(probe), "failed:");

  ASSERT_TRUE(session.key("Num_Lock"));
  // Without this wait the shortcut could be pressed while the lock is still off, and the test
  // would pass without trying the case.
  ASSERT_TRUE(waitUntil([&] { return lockIsOn(session, "Num Lock"); }));
  EXPECT_TRUE(pressTriggers(session, probe, "ctrl+shift+4", "area", 1));
  ASSERT_TRUE(session.key("Caps_Lock"));
  ASSERT_TRUE(waitUntil([&] { return lockIsOn(session, "Caps Lock"); }));
  EXPECT_TRUE(pressTriggers(session, probe, "ctrl+shift+4", "area", 2));
  // Turning Num Lock off leaves Caps Lock on alone, so the three presses cover Num Lock, both
  // locks, and Caps Lock.
  ASSERT_TRUE(session.key("Num_Lock"));
  ASSERT_TRUE(waitUntil([&] { return !lockIsOn(session, "Num Lock"); }));
  EXPECT_TRUE(pressTriggers(session, probe, "ctrl+shift+4", "area", 3));
}

TEST(HotKeyRegistrationTest, ComboHeldByAnotherClientFailsAndTheOthersStillTrigger) {
  XSession session;
  // The grab has to come before the probe starts, so that the probe finds ctrl+shift+5 already
  // taken.
  ASSERT_TRUE(session.grabKey(XK_5, ctrlShift));
  ChildProcess &probe = session.start({XSession::binary("probe_hotkeys")});
  ASSERT_EQ(failedLine(probe), "failed: window");

  // The refused combination keeps none of its lock variants.
  EXPECT_FALSE(session.keyHeldElsewhere(XK_5, ctrlShift | XSession::Lock));
  EXPECT_FALSE(session.keyHeldElsewhere(XK_5, ctrlShift | XSession::Mod2));
  EXPECT_TRUE(pressTriggers(session, probe, "ctrl+shift+4", "area", 1));
  EXPECT_TRUE(pressTriggers(session, probe, "ctrl+shift+8", "delayed", 1));
  EXPECT_EQ(occurrences(probe.stdoutText(), "trigger window"), 0U);
}

TEST(HotKeyRegistrationTest, SecondInstanceGetsEveryComboRefused) {
  XSession session;
  ChildProcess &first = session.start({XSession::binary("probe_hotkeys")});
  // The first probe must have reported before the second starts; otherwise either could win a
  // combination.
  ASSERT_EQ(failedLine(first), "failed:");
  ChildProcess &second = session.start({XSession::binary("probe_hotkeys")});
  ASSERT_EQ(failedLine(second), "failed: area window fullscreen ocr repeatArea delayed");

  EXPECT_TRUE(pressTriggers(session, first, "ctrl+shift+3", "fullscreen", 1));
  EXPECT_EQ(occurrences(second.stdoutText(), "trigger "), 0U);
}

TEST(HotKeyRegistrationTest, EqualCombosInOneTableRefuseTheLaterAction) {
  XSession session;
  // "area" and "ocr" carry the same keyCode 21 and modifiers 4608; "delayed" differs and stands
  // after the refused entry, which shows that a refusal does not stop the rest.
  const std::string table = R"({"area":{"keyCode":21,"modifiers":4608,"label":"4"},)"
                            R"("ocr":{"keyCode":21,"modifiers":4608,"label":"4"},)"
                            R"("delayed":{"keyCode":96,"modifiers":2304,"label":"F5"}})";
  ChildProcess &probe = session.start({XSession::binary("probe_hotkeys"), "--table", table});
  ASSERT_EQ(failedLine(probe), "failed: ocr");

  EXPECT_TRUE(pressTriggers(session, probe, "ctrl+shift+4", "area", 1));
  // Option+Command+F5: Alt and Super.
  EXPECT_TRUE(pressTriggers(session, probe, "alt+super+F5", "delayed", 1));
}

} // namespace
