// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "hotkeys/HotKeyManager.h"
#include "fake/FakeHotKeyService.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Runs the manager against a fake service that records registrations and plays back key presses,
// while the fixture collects the actions that come out in `triggered`. press() looks for a
// registered combination first; deliver() hands over an id directly, which tests how the manager
// itself maps numbers to actions.
class HotKeyManagerTest : public ::testing::Test {
protected:
  HotKeyManagerTest() {
    manager.onTrigger = [this](HotKeyAction action) { triggered.push_back(action); };
  }
  // Declared before the manager, which is constructed with it, so that it is also destroyed after
  // it.
  FakeHotKeyService service;
  HotKeyManager manager{service};
  std::vector<HotKeyAction> triggered;
};

// The handler is installed even when there is nothing to register.
TEST_F(HotKeyManagerTest, EmptyTableInstallsTheHandlerAndRegistersNothing) {
  EXPECT_TRUE(manager.registerCombos({}).empty());
  EXPECT_TRUE(manager.handlerInstalled());
  EXPECT_EQ(service.handlerInstallCount, 1);
  EXPECT_TRUE(service.registered.empty());
}

TEST_F(HotKeyManagerTest, DefaultsRegisterWithIdsOneToSix) {
  EXPECT_TRUE(manager.registerCombos(defaultComboTable()).empty());
  EXPECT_EQ(manager.refs().size(), 6U);
  for (HotKeyAction action : HotKeyAction::allCases()) {
    // The number comes from the action's index plus one, so zero is not used.
    const auto number = static_cast<uint32_t>(action.index() + 1);
    EXPECT_EQ(manager.actionsByID().at(number), action);
  }
  for (const auto &[ref, reg] : service.registered) {
    EXPECT_EQ(reg.id.signature, 0x5653544CU);
  }
  EXPECT_TRUE(service.press(21, 4608));
  EXPECT_TRUE(service.press(28, 4608));
  EXPECT_EQ(triggered, (std::vector<HotKeyAction>{HotKeyAction::area, HotKeyAction::delayed}));
}

// Registered alone, the action still gets 4 and not 1: the number depends on the action, not on
// its place in the table.
TEST_F(HotKeyManagerTest, OneActionKeepsItsOwnNumber) {
  manager.registerCombos({{HotKeyAction::ocr, HotKeyAction(HotKeyAction::ocr).defaultCombo()}});
  ASSERT_EQ(service.registered.size(), 1U);
  EXPECT_EQ(service.registered.begin()->second.id.number, 4U);
}

// A refusal concerns one combination only. Its action is returned to the caller, and registration
// carries on with the others.
TEST_F(HotKeyManagerTest, RefusedCombinationsComeBackAndOthersStillTrigger) {
  service.takenElsewhere.insert({21, 4608});
  EXPECT_EQ(manager.registerCombos(defaultComboTable()), ActionSet{HotKeyAction::area});
  EXPECT_FALSE(service.press(21, 4608));
  EXPECT_TRUE(service.press(23, 4608));
  EXPECT_EQ(triggered, std::vector<HotKeyAction>{HotKeyAction::window});
}

TEST_F(HotKeyManagerTest, OfTwoEqualCombinationsTheLaterActionFails) {
  const KeyCombo same{96, 0, "F5"};
  // Delayed is written first here, yet window gets the key: the order of the actions decides, not
  // that of the list.
  EXPECT_EQ(manager.registerCombos({{HotKeyAction::delayed, same}, {HotKeyAction::window, same}}),
            ActionSet{HotKeyAction::delayed});
  EXPECT_TRUE(service.press(96, 0));
  EXPECT_EQ(triggered, std::vector<HotKeyAction>{HotKeyAction::window});
}

// The old combinations must go before the new ones are in force, while the handler from the first
// call is kept, hence a count of one.
TEST_F(HotKeyManagerTest, RegisteringAgainReplacesEverythingAndKeepsOneHandler) {
  manager.registerCombos(defaultComboTable());
  manager.registerCombos({{HotKeyAction::window, {96, 0, "F5"}}});
  EXPECT_EQ(service.handlerInstallCount, 1);
  EXPECT_EQ(service.registered.size(), 1U);
  EXPECT_FALSE(service.press(21, 4608));
  EXPECT_TRUE(service.press(96, 0));
  EXPECT_EQ(triggered, std::vector<HotKeyAction>{HotKeyAction::window});
}

TEST_F(HotKeyManagerTest, NothingTriggersAfterUnregisterAll) {
  manager.registerCombos(defaultComboTable());
  manager.unregisterAll();
  EXPECT_TRUE(service.registered.empty());
  EXPECT_TRUE(manager.refs().empty());
  // Delivers an id that was valid a moment ago, as with a key press that arrives late; the manager
  // must have forgotten its mapping.
  service.deliver({HotKeyManager::signature, 1});
  EXPECT_TRUE(triggered.empty());
}

TEST_F(HotKeyManagerTest, TheNumberAloneNamesTheActionAndUnknownNumbersAreIgnored) {
  manager.registerCombos(defaultComboTable());
  // A foreign signature with a known number still triggers, while the unknown number 9 in the next
  // line does nothing.
  service.deliver({0x41424344, 3});
  service.deliver({HotKeyManager::signature, 9});
  EXPECT_EQ(triggered, std::vector<HotKeyAction>{HotKeyAction::fullscreen});
  // An empty callback must be checked before the call, since calling it would throw.
  manager.onTrigger = nullptr;
  service.deliver({HotKeyManager::signature, 1});
  EXPECT_EQ(triggered.size(), 1U);
}

} // namespace
