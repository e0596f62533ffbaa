// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fake/FakeDesktop.h"
#include "hotkeys/HotKeyManager.h"
#include "hotkeys/ShortcutTable.h"
#include "platform/KeyCodes.h"
#include "platform/ModifierFlags.h"
#include "settings/Settings.h"
#include "windows/ShortcutRowPlan.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace {

// The same two modifiers in two encodings. Key events carry the 64-bit ModifierFlags, while
// KeyCombo and the global hot key service use the 32-bit ShortcutModifiers below.
constexpr uint64_t ctrlShift = ModifierFlags::control | ModifierFlags::shift;
constexpr uint32_t ctrlShiftBits = ShortcutModifiers::control | ShortcutModifiers::shift;

// Builds the table that a user who has changed nothing would have, with one entry for each action.
// Tests state their results as differences from it.
ComboTable defaults() {
  ComboTable table;
  for (HotKeyAction action : HotKeyAction::allCases()) {
    table.insert_or_assign(action, action.defaultCombo());
  }
  return table;
}

// Applies the changes first and the removals after them, so an action named in both ends up
// without a shortcut. Changing Area to control-shift-5 and removing Window gives a table of five
// entries.
ComboTable defaultsWith(const ComboTable &changes, const std::vector<HotKeyAction> &removed = {}) {
  ComboTable table = defaults();
  for (const auto &[action, combo] : changes) {
    table.insert_or_assign(action, combo);
  }
  for (HotKeyAction action : removed) {
    table.erase(action);
  }
  return table;
}

// One thing the user or the window does.
struct Step {
  // The kind decides which of the other members are read: start and clear use the action, key uses
  // the code, flags and characters, globalPress uses the code and flags, and stop uses none.
  enum Kind { start, stop, key, clear, globalPress } kind;
  HotKeyAction action = HotKeyAction::area;
  uint32_t keyCode = 0;
  uint64_t flags = 0;
  // Null stands for a key event that carries no text, which is passed on as an empty optional and
  // not as an empty string.
  const char *characters = nullptr;

  static Step record(HotKeyAction a) { return {start, a}; }
  static Step cancelRow() { return {stop}; }
  // The action is filled in just to reach the members behind it, and is not read for a key step.
  // The press goes to whichever row is recording.
  static Step press(uint32_t code, uint64_t held = 0, const char *chars = nullptr) {
    return {key, HotKeyAction::area, code, held, chars};
  }
  static Step clearRow(HotKeyAction a) { return {clear, a}; }
  // The same keys reaching the global hot key service instead of the window.
  static Step pressGlobally(uint32_t code, uint64_t held) { return {globalPress, HotKeyAction::area, code, held}; }
};

// One row of the table test: the steps, and the state expected after the last of them. The
// defaults describe the common ending, with no recording left, no beep and nothing failed.
struct RecordingCase {
  const char *name;
  std::vector<Step> steps;
  ComboTable expected;
  // The action still being recorded at the end. Empty means that recording has finished, and this
  // also selects which set of checks the test applies.
  std::optional<HotKeyAction> recording = std::nullopt;
  int beeps = 0;
  ActionSet failed = {};
  // Pairs of key code and ShortcutModifiers bits that the fake service refuses to register.
  std::set<std::pair<uint32_t, uint32_t>> takenElsewhere = {};
};

// Runs the steps; returns whether each key event got through to the window.
std::vector<bool> runSteps(FakeDesktop &fake, Settings &settings, const std::vector<Step> &steps) {
  // Holds results for key steps alone, in their order. Global presses add nothing, as they do not
  // pass through the event monitor.
  std::vector<bool> delivered;
  for (const Step &step : steps) {
    switch (step.kind) {
    case Step::start:
      settings.startRecording(step.action);
      break;
    case Step::stop:
      settings.stopRecording();
      break;
    case Step::clear:
      settings.assign(std::nullopt, step.action);
      break;
    case Step::key:
      delivered.push_back(fake.eventMonitor.keyDown(
          step.keyCode, step.flags,
          step.characters ? std::optional<QString>(QString::fromUtf8(step.characters)) : std::nullopt));
      break;
    case Step::globalPress:
      // The step holds event flags, so they are converted to the bits under which the service has
      // its shortcuts registered.
      fake.hotKeys.press(step.keyCode, KeyCombo::carbonModifiers(step.flags));
      break;
    }
  }
  return delivered;
}

// Holds what outlasts a Settings object. Each test creates its own Settings, because some of them
// need to prepare the fakes first or destroy it in the middle of a recording.
class ShortcutRecordingTest : public ::testing::Test {
protected:
  ShortcutRecordingTest() {
    // Collects the actions that would have started a capture, in the order in which they fired.
    hotKeys.onTrigger = [this](HotKeyAction action) { triggered.push_back(action); };
  }
  std::vector<bool> run(Settings &settings, const std::vector<Step> &steps) { return runSteps(fake, settings, steps); }

  FakeDesktop fake;
  HotKeyManager hotKeys{fake.hotKeys};
  std::vector<HotKeyAction> triggered;
};

// Plays each case against a new set of fakes and compares the whole outcome: the table in memory,
// the stored table, the recording state, the beeps, the failed set and the registrations. A case
// passes only if all of them agree, so a change that updates one and forgets another is caught.
TEST_F(ShortcutRecordingTest, RecordingAndAssignment) {
  using A = HotKeyAction;
  // The defaults of Area, Window and OCR in that order, key codes 21, 23 and 22. Giving one of
  // them to another action is what sets off a swap.
  const KeyCombo ctrlShift4{21, ctrlShiftBits, "4"};
  const KeyCombo ctrlShift5{23, ctrlShiftBits, "5"};
  const KeyCombo ctrlShift6{22, ctrlShiftBits, "6"};
  const KeyCombo f6{97, 0, "F6"};
  const RecordingCase cases[] = {
      {.name = "swap with the defaults",
       .steps = {Step::record(A::area), Step::press(23, ctrlShift, "5")},
       .expected = defaultsWith({{A::area, ctrlShift5}, {A::window, ctrlShift4}})},
      {.name = "swap into an empty action leaves the holder without a shortcut",
       .steps = {Step::clearRow(A::area), Step::record(A::area), Step::press(23, ctrlShift, "5")},
       .expected = defaultsWith({{A::area, ctrlShift5}}, {A::window})},
      {.name = "a letter alone beeps and keeps recording",
       .steps = {Step::record(A::area), Step::press(0, 0, "a")},
       .expected = defaults(),
       .recording = A::area,
       .beeps = 1},
      {.name = "shift and a letter beeps and keeps recording",
       .steps = {Step::record(A::area), Step::press(0, ModifierFlags::shift, "a"),
                 Step::press(0, ModifierFlags::shift, "a")},
       .expected = defaults(),
       .recording = A::area,
       .beeps = 2},
      {.name = "option and a letter records the upper-case label",
       .steps = {Step::record(A::area), Step::press(0, ModifierFlags::option, "a")},
       .expected = defaultsWith({{A::area, {0, ShortcutModifiers::option, "A"}}})},
      {.name = "a function key alone records",
       .steps = {Step::record(A::area), Step::press(97)},
       .expected = defaultsWith({{A::area, f6}})},
      {.name = "a beep, then a good combination",
       .steps = {Step::record(A::ocr), Step::press(1, 0, "s"), Step::press(97)},
       .expected = defaultsWith({{A::ocr, f6}}),
       .beeps = 1},
      {.name = "command and escape cancels",
       .steps = {Step::record(A::area), Step::press(53, ModifierFlags::command)},
       .expected = defaults()},
      {.name = "escape cancels", .steps = {Step::record(A::window), Step::press(53)}, .expected = defaults()},
      {.name = "command and delete clears",
       .steps = {Step::record(A::area), Step::press(51, ModifierFlags::command)},
       .expected = defaultsWith({}, {A::area})},
      {.name = "another action's global shortcut is taken as the new combination",
       .steps = {Step::record(A::area), Step::pressGlobally(22, ctrlShift), Step::press(22, ctrlShift, "6")},
       .expected = defaultsWith({{A::area, ctrlShift6}, {A::ocr, ctrlShift4}})},
      {.name = "recording moves to another row without changing the first",
       .steps = {Step::record(A::area), Step::record(A::window)},
       .expected = defaults(),
       .recording = A::window},
      {.name = "the row clicked again cancels",
       .steps = {Step::record(A::delayed), Step::cancelRow()},
       .expected = defaults()},
      {.name = "clearing while idle registers at once",
       .steps = {Step::clearRow(A::ocr)},
       .expected = defaultsWith({}, {A::ocr})},
      {.name = "a key without a code is refused whatever is held",
       .steps = {Step::record(A::area), Step::press(KeyEvent::noKeyCode, ctrlShift), Step::press(KeyEvent::noKeyCode)},
       .expected = defaults(),
       .recording = A::area,
       .beeps = 2},
      {.name = "a refused key, then a good combination",
       .steps = {Step::record(A::area), Step::press(KeyEvent::noKeyCode, ctrlShift), Step::press(105, ctrlShift)},
       .expected = defaultsWith({{A::area, {105, ctrlShiftBits, "F13"}}, {A::window, {23, ctrlShiftBits, "5"}}}),
       .beeps = 1},
      {.name = "a combination held elsewhere is stored and listed as failed",
       .steps = {Step::record(A::area), Step::press(97)},
       .expected = defaultsWith({{A::area, f6}}),
       .failed = {A::area},
       .takenElsewhere = {{97, 0}}},
  };
  for (const RecordingCase &c : cases) {
    SCOPED_TRACE(c.name);
    // New fakes for each case, so stored shortcuts, beeps and registrations cannot leak from one
    // into the next.
    FakeDesktop local;
    HotKeyManager manager(local.hotKeys);
    std::vector<HotKeyAction> fired;
    manager.onTrigger = [&](HotKeyAction action) { fired.push_back(action); };
    // Set before the first registration, so that the service already refuses these pairs whenever
    // the table is registered.
    local.hotKeys.takenElsewhere = c.takenElsewhere;
    Settings settings(local.preferences, local.loginItem, manager, local.eventMonitor, local.sound);
    settings.setFailed(manager.registerCombos(settings.combos()));

    const std::vector<bool> delivered = runSteps(local, settings, c.steps);

    EXPECT_EQ(settings.combos(), c.expected);
    // The dereference needs a stored table in cancelled cases too, so one must be in the
    // preferences even when the steps changed nothing.
    EXPECT_EQ(ShortcutTable::decode(*local.preferences.dataForKey("hotkeys")), c.expected) << "stored as shown";
    EXPECT_EQ(settings.recordingAction(), c.recording);
    EXPECT_EQ(local.sound.beeps, c.beeps);
    EXPECT_EQ(settings.failed(), c.failed);
    // Covers the global press step as well: recording Area and then pressing OCR's shortcut must
    // not start OCR.
    EXPECT_TRUE(fired.empty()) << "no capture starts while recording";
    for (bool through : delivered) {
      EXPECT_FALSE(through) << "every key-down during recording is swallowed";
    }
    // A case that ends in the middle of a recording has no registrations and one live monitor, the
    // reverse of an idle one, so it is checked here and skips the rest.
    if (c.recording) {
      EXPECT_TRUE(local.hotKeys.registered.empty()) << "global shortcuts are released while recording";
      EXPECT_EQ(local.eventMonitor.monitors.size(), 1U);
      EXPECT_TRUE(settings.recorder());
      continue;
    }
    EXPECT_TRUE(local.eventMonitor.monitors.empty());
    EXPECT_FALSE(settings.recorder());
    EXPECT_TRUE(local.eventMonitor.keyDown(0, ModifierFlags::control, QString("a"))) << "idle keys pass through";
    // Sets of key code, modifiers and id number, because neither the order of registration nor the
    // reference handed out by the service matters.
    std::set<std::tuple<uint32_t, uint32_t, uint32_t>> expectedRegistrations;
    for (const auto &[action, combo] : c.expected) {
      if (c.failed.count(action) == 0) {
        // Id numbers start at 1, one above the action's index, so the action at index 0 is
        // registered as number 1. Failed actions are left out, as the service refused them.
        expectedRegistrations.insert({combo.keyCode, combo.modifiers, static_cast<uint32_t>(action.index() + 1)});
      }
    }
    std::set<std::tuple<uint32_t, uint32_t, uint32_t>> registrations;
    for (const auto &[ref, reg] : local.hotKeys.registered) {
      registrations.insert({reg.keyCode, reg.modifiers, reg.id.number});
    }
    EXPECT_EQ(registrations, expectedRegistrations) << "the table is registered again once idle";
  }
}

// Takes the swap through to its effect. After Area has recorded control-shift-5, key code 23 must
// trigger Area and key code 21 must trigger Window, and the stored JSON must show the same
// exchange.
TEST_F(ShortcutRecordingTest, NewShortcutTriggersItsActionOnceRecorded) {
  Settings settings(fake.preferences, fake.loginItem, hotKeys, fake.eventMonitor, fake.sound);
  settings.setFailed(hotKeys.registerCombos(settings.combos()));
  run(settings, {Step::record(HotKeyAction::area), Step::press(23, ctrlShift, "5")});
  fake.hotKeys.press(23, ctrlShiftBits);
  fake.hotKeys.press(21, ctrlShiftBits);
  EXPECT_EQ(triggered, (std::vector<HotKeyAction>{HotKeyAction::area, HotKeyAction::window}));
  // The stored value is a JSON object with one member per action, named after it, each holding its
  // key code.
  const auto stored = QJsonDocument::fromJson(*fake.preferences.dataForKey("hotkeys")).object();
  EXPECT_EQ(stored.value("area").toObject().value("keyCode").toInt(), 23);
  EXPECT_EQ(stored.value("window").toObject().value("keyCode").toInt(), 21);
}

// Tells the two ways of ending a recording apart: Escape, key code 53, must not write the table,
// while Delete, key code 51, must take the action's member out of it.
TEST_F(ShortcutRecordingTest, DeleteRemovesTheStoredMemberAndEscapeRewritesNothing) {
  Settings settings(fake.preferences, fake.loginItem, hotKeys, fake.eventMonitor, fake.sound);
  // Read after the Settings object is built, so anything its constructor writes is not counted.
  const int writes = fake.preferences.writeCount();
  run(settings, {Step::record(HotKeyAction::window), Step::press(53)});
  EXPECT_EQ(fake.preferences.writeCount(), writes) << "escape leaves the stored table alone";
  // This test never registers the shortcuts itself, so all six come from the end of the recording.
  EXPECT_EQ(fake.hotKeys.registered.size(), 6U) << "but registers it again";
  run(settings, {Step::record(HotKeyAction::window), Step::press(51)});
  const auto stored = QJsonDocument::fromJson(*fake.preferences.dataForKey("hotkeys")).object();
  EXPECT_FALSE(stored.contains("window"));
  // Six actions less the removed Window. The member is gone altogether and not kept with an empty
  // value.
  EXPECT_EQ(stored.size(), 5);
}

// Follows the row's label through a refusal. A key without a code turns it from recording to
// refusedKey, while the recording goes on.
TEST_F(ShortcutRecordingTest, ARefusedKeyIsSaidInTheRowUntilTheRecordingEnds) {
  Settings settings(fake.preferences, fake.loginItem, hotKeys, fake.eventMonitor, fake.sound);
  settings.startRecording(HotKeyAction::ocr);
  EXPECT_EQ(ShortcutRowPlan::make(settings, HotKeyAction::ocr).label, ShortcutRowPlan::Label::recording);
  run(settings, {Step::press(KeyEvent::noKeyCode, ctrlShift)});
  EXPECT_TRUE(settings.recordingRefusedKey());
  EXPECT_EQ(ShortcutRowPlan::make(settings, HotKeyAction::ocr).label, ShortcutRowPlan::Label::refusedKey);
  EXPECT_EQ(ShortcutRowPlan::refusedKeyText(), QString::fromUtf8("That key can’t be used"));
  // Holds if OCR has no entry at all or has one with a usable key code. The count comes first,
  // because at() would throw for a missing action.
  EXPECT_FALSE(settings.combos().count(HotKeyAction::ocr) != 0 &&
               settings.combos().at(HotKeyAction::ocr).keyCode == KeyEvent::noKeyCode);
  settings.stopRecording();
  EXPECT_FALSE(settings.recordingRefusedKey());
  // A new recording on the same row has to start with the ordinary prompt, so the refusal must not
  // carry over.
  settings.startRecording(HotKeyAction::ocr);
  EXPECT_EQ(ShortcutRowPlan::make(settings, HotKeyAction::ocr).label, ShortcutRowPlan::Label::recording);
}

TEST_F(ShortcutRecordingTest, StopWhileIdleRegistersNothingAndStaleMonitorsLetEventsThrough) {
  // Held by pointer so that the test can destroy the settings while a recording is running.
  auto settings = std::make_unique<Settings>(fake.preferences, fake.loginItem, hotKeys, fake.eventMonitor, fake.sound);
  settings->stopRecording();
  // Nothing has been registered in this test, so a stop that registered the table without checking
  // for a recording would show up here as six entries.
  EXPECT_TRUE(fake.hotKeys.registered.empty());
  settings->startRecording(HotKeyAction::area);
  settings.reset();
  // True means that the event passed through. Swallowing it would leave the user's typing blocked
  // by an object that no longer exists.
  EXPECT_TRUE(fake.eventMonitor.keyDown(23, ctrlShift)) << "a recorder whose settings are gone lets keys through";
}

// Covers a desktop where the key monitor cannot be installed. The action still counts as recording
// although no recorder exists, so keys pass through and the way out is stopRecording(), which must
// register all six shortcuts as usual.
TEST_F(ShortcutRecordingTest, WhereNoKeyCanBeHeardRecordingEndsFromTheRow) {
  // Set before the recording starts, because that is when the monitor is requested.
  fake.eventMonitor.refuses = true;
  Settings settings(fake.preferences, fake.loginItem, hotKeys, fake.eventMonitor, fake.sound);
  settings.startRecording(HotKeyAction::area);
  EXPECT_FALSE(settings.recorder());
  EXPECT_TRUE(fake.eventMonitor.keyDown(23, ctrlShift));
  EXPECT_EQ(settings.recordingAction(), HotKeyAction::area);
  settings.stopRecording();
  EXPECT_FALSE(settings.recordingAction());
  EXPECT_EQ(fake.hotKeys.registered.size(), 6U);
}

} // namespace
