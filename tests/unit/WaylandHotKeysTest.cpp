// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/shortcuts/WaylandHotKeys.h"
#include "QtPrinters.h"
#include "app/CommandLine.h"
#include "fake/FakeClipboard.h"
#include "fake/FakeEventMonitor.h"
#include "fake/FakeLoginItem.h"
#include "fake/FakeSoundPlayer.h"
#include "hotkeys/HotKeyManager.h"
#include "platform/KeyCodes.h"
#include "platform/MemoryPreferences.h"
#include "platform/wayland/shortcuts/FallbackShortcuts.h"
#include "settings/Settings.h"
#include "windows/PushButton.h"
#include "windows/ShortcutRowPlan.h"
#include "windows/ShortcutsTab.h"
#include "windows/TextView.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

constexpr uint32_t ctrlShift = ShortcutModifiers::control | ShortcutModifiers::shift;

// A desktop service that keeps each set it was asked to bind; the test answers and presses
// as the desktop would.
class RecordingBinder : public ShortcutBinder {
public:
  void bind(const std::vector<Shortcut> &shortcuts) override { sets.push_back(shortcuts); }
  std::vector<std::vector<Shortcut>> sets;
};

// A desktop that binds keys in its own settings only with the user's consent.
class ConsentBinder : public RecordingBinder {
public:
  QString consentDesktop() const override { return QStringLiteral("GNOME"); }
  bool consented() const override { return consent; }
  void setConsent(bool value) override {
    consent = value;
    answers.push_back(value);
  }
  bool consent = false;
  std::vector<bool> answers;
};

// The instance's shortcuts as the settings keep them, through the Wayland service.
struct Stack {
  explicit Stack(std::unique_ptr<ShortcutBinder> binder, const QString &configuration = {})
      : service(std::move(binder), configuration, QStringLiteral("/usr/bin/vistel")),
        manager(service, &CommandLine::commandWord), settings(store, login, manager, events, sound) {
    manager.onTrigger = [this](HotKeyAction action) { triggered.push_back(action); };
    settings.setFailed(manager.registerCombos(settings.combos()));
  }
  MemoryPreferences store;
  FakeLoginItem login;
  FakeEventMonitor events;
  FakeSoundPlayer sound;
  WaylandHotKeys service;
  HotKeyManager manager;
  Settings settings;
  std::vector<HotKeyAction> triggered;
};

std::vector<QString> namesOf(const std::vector<ShortcutBinder::Shortcut> &set) {
  std::vector<QString> names;
  names.reserve(set.size());
  for (const auto &shortcut : set) {
    names.push_back(shortcut.name);
  }
  return names;
}

TEST(WaylandHotKeys, BindsTheWholeSetOnceAndRunsTheActionTheDesktopReports) {
  auto owned = std::make_unique<RecordingBinder>();
  RecordingBinder &binder = *owned;
  Stack stack(std::move(owned));
  EXPECT_TRUE(binder.sets.empty()) << "bound before the changes were complete";
  QCoreApplication::processEvents();
  ASSERT_EQ(binder.sets.size(), 1U);
  const std::vector<QString> words{QStringLiteral("area"), QStringLiteral("window"), QStringLiteral("screen"),
                                   QStringLiteral("ocr"),  QStringLiteral("repeat"), QStringLiteral("delayed")};
  EXPECT_EQ(namesOf(binder.sets.back()), words);
  const ShortcutBinder::Shortcut &screen = binder.sets.back().at(2);
  EXPECT_EQ(screen.title, HotKeyAction(HotKeyAction::fullscreen).title());
  EXPECT_EQ(screen.keyCode, KeyCodes::digit3);
  EXPECT_EQ(screen.modifiers, ctrlShift);

  binder.activated(QStringLiteral("screen"));
  binder.activated(QStringLiteral("nothing"));
  EXPECT_EQ(stack.triggered, std::vector<HotKeyAction>{HotKeyAction::fullscreen});

  // A recorded combination replaces the set; a cleared one leaves it. Each change is one
  // new set, however many registrations it took.
  stack.settings.assign(KeyCombo{KeyCodes::f5, ShortcutModifiers::control, QStringLiteral("F5")}, HotKeyAction::area);
  QCoreApplication::processEvents();
  ASSERT_EQ(binder.sets.size(), 2U);
  EXPECT_EQ(binder.sets.back().at(0).keyCode, KeyCodes::f5);
  EXPECT_EQ(binder.sets.back().at(0).modifiers, ShortcutModifiers::control);
  stack.settings.assign(std::nullopt, HotKeyAction::window);
  QCoreApplication::processEvents();
  ASSERT_EQ(binder.sets.size(), 3U);
  EXPECT_EQ(namesOf(binder.sets.back()).size(), 5U);
  binder.activated(QStringLiteral("window"));
  EXPECT_EQ(stack.triggered.size(), 1U);
}

// The desktop's answer comes later: a refused combination gets the row's conflict mark,
// with the desktop's reason where it gave one; a bound one shows the trigger in the
// desktop's words.
TEST(WaylandHotKeys, TheDesktopsLaterAnswerReachesTheRows) {
  auto owned = std::make_unique<RecordingBinder>();
  RecordingBinder &binder = *owned;
  Stack stack(std::move(owned));
  QCoreApplication::processEvents();
  EXPECT_TRUE(stack.settings.failed().empty());
  binder.answered(QStringLiteral("area"), QStringLiteral("Ctrl+Shift+4"), QString());
  binder.answered(QStringLiteral("delayed"), std::nullopt, QString());
  binder.answered(QStringLiteral("ocr"), std::nullopt, QStringLiteral("declined in the desktop's dialog"));
  EXPECT_EQ(stack.settings.failed(), (ActionSet{HotKeyAction::delayed, HotKeyAction::ocr}));
  const ShortcutRowPlan delayed = ShortcutRowPlan::make(stack.settings, HotKeyAction::delayed);
  EXPECT_TRUE(delayed.conflicted);
  EXPECT_EQ(delayed.refusal, std::nullopt) << "no reason given: the combination is taken";
  EXPECT_EQ(ShortcutRowPlan::make(stack.settings, HotKeyAction::ocr).refusal,
            ShortcutRowPlan::refusalText(QStringLiteral("declined in the desktop's dialog")));
  EXPECT_EQ(ShortcutRowPlan::make(stack.settings, HotKeyAction::area).desktopTrigger, QStringLiteral("Ctrl+Shift+4"));
  EXPECT_EQ(ShortcutRowPlan::make(stack.settings, HotKeyAction::window).desktopTrigger, std::nullopt);
}

// Where the first way fails as a whole (GNOME's portal refusing a program it cannot name),
// the second binds the set from then on: nothing is marked refused, and the tab asks for
// the second's consent.
TEST(WaylandHotKeys, AFailedWayHandsTheSetToTheNextWay) {
  auto first = std::make_unique<RecordingBinder>();
  auto second = std::make_unique<ConsentBinder>();
  RecordingBinder &portal = *first;
  ConsentBinder &settingsKeys = *second;
  Stack stack(std::make_unique<FallbackShortcuts>(std::move(first), std::move(second)));
  ShortcutsTab tab(stack.settings, LogoKeyName::super);
  QCoreApplication::processEvents();
  ASSERT_EQ(portal.sets.size(), 1U);
  EXPECT_TRUE(settingsKeys.sets.empty());
  EXPECT_FALSE(tab.consentButton().isVisibleTo(&tab));

  portal.unavailable(QStringLiteral("refused (response 2)"));
  ASSERT_EQ(settingsKeys.sets.size(), 1U);
  EXPECT_EQ(namesOf(settingsKeys.sets.back()).size(), 6U);
  EXPECT_TRUE(portal.sets.back().empty()) << "the first way lets go of what it held";
  EXPECT_TRUE(stack.settings.failed().empty());
  EXPECT_TRUE(tab.consentButton().isVisibleTo(&tab));

  // Presses and answers come from the way that binds now.
  settingsKeys.activated(QStringLiteral("screen"));
  portal.answered(QStringLiteral("area"), std::nullopt, QStringLiteral("late"));
  EXPECT_EQ(stack.triggered, std::vector<HotKeyAction>{HotKeyAction::fullscreen});
  EXPECT_TRUE(stack.settings.failed().empty());
  stack.settings.assign(std::nullopt, HotKeyAction::window);
  QCoreApplication::processEvents();
  EXPECT_EQ(settingsKeys.sets.size(), 2U);
  EXPECT_EQ(portal.sets.size(), 2U);
}

// The same combination twice, or a key without a name on Linux, is refused at once.
TEST(WaylandHotKeys, RefusesWhatNoDesktopCouldBind) {
  WaylandHotKeys service(nullptr, QStringLiteral("sway"), QStringLiteral("/usr/bin/vistel"));
  EXPECT_TRUE(service.registerHotKey(KeyCodes::digit4, ctrlShift, {1, 1}));
  EXPECT_FALSE(service.registerHotKey(KeyCodes::digit4, ctrlShift, {1, 2}));
  EXPECT_FALSE(service.registerHotKey(10, ctrlShift, {1, 3}));
}

// Without a desktop service the Shortcuts tab shows the compositor's lines for the
// shortcuts as they stand, and copies them.
TEST(WaylandHotKeys, TheShortcutsTabShowsAndCopiesTheCompositorsLines) {
  Stack stack(nullptr, QStringLiteral("sway"));
  FakeClipboard clipboard;
  ShortcutsTab tab(stack.settings, LogoKeyName::super, &clipboard);
  const QString lines = QStringLiteral("bindcode Ctrl+Shift+13 exec /usr/bin/vistel area\n"
                                       "bindcode Ctrl+Shift+14 exec /usr/bin/vistel window\n"
                                       "bindcode Ctrl+Shift+12 exec /usr/bin/vistel screen\n"
                                       "bindcode Ctrl+Shift+15 exec /usr/bin/vistel ocr\n"
                                       "bindcode Ctrl+Shift+16 exec /usr/bin/vistel repeat\n"
                                       "bindcode Ctrl+Shift+17 exec /usr/bin/vistel delayed");
  EXPECT_EQ(tab.configurationLines().text(), lines);
  EXPECT_EQ(tab.desktopNote().text(), ShortcutsTab::configurationText(QStringLiteral("sway")));
  EXPECT_TRUE(tab.configurationLines().isVisibleTo(&tab));
  EXPECT_TRUE(tab.copyButton().isVisibleTo(&tab));
  tab.copyButton().click();
  EXPECT_EQ(clipboard.text, lines + QLatin1Char('\n'));

  stack.settings.assign(KeyCombo{KeyCodes::f5, 0, QStringLiteral("F5")}, HotKeyAction::window);
  EXPECT_TRUE(tab.configurationLines().text().contains(QStringLiteral("bindsym F5 exec /usr/bin/vistel window")));
  for (const HotKeyAction action : HotKeyAction::allCases()) {
    stack.settings.assign(std::nullopt, action);
  }
  EXPECT_FALSE(tab.configurationLines().isVisibleTo(&tab));
  EXPECT_FALSE(tab.copyButton().isVisibleTo(&tab));
}

// Where the desktop binds the keys on request, the tab says nothing of configurations.
TEST(WaylandHotKeys, TheShortcutsTabSaysNothingWhereTheDesktopBinds) {
  Stack stack(std::make_unique<RecordingBinder>());
  FakeClipboard clipboard;
  ShortcutsTab tab(stack.settings, LogoKeyName::super, &clipboard);
  EXPECT_FALSE(tab.desktopNote().isVisibleTo(&tab));
  EXPECT_FALSE(tab.configurationLines().isVisibleTo(&tab));
  EXPECT_FALSE(tab.copyButton().isVisibleTo(&tab));
}

// Where the desktop asks first, the tab asks the user, and the answer goes to the desktop
// with the shortcuts bound again.
TEST(WaylandHotKeys, TheShortcutsTabAsksBeforeTheDesktopsSettingsChange) {
  auto owned = std::make_unique<ConsentBinder>();
  ConsentBinder &binder = *owned;
  Stack stack(std::move(owned));
  ShortcutsTab tab(stack.settings, LogoKeyName::super);
  QCoreApplication::processEvents();
  const size_t bound = binder.sets.size();
  EXPECT_EQ(tab.desktopNote().text(), ShortcutsTab::consentText(QStringLiteral("GNOME")));
  EXPECT_EQ(tab.consentButton().text(), ShortcutsTab::addTitle(QStringLiteral("GNOME")));
  EXPECT_TRUE(tab.consentButton().isVisibleTo(&tab));
  EXPECT_FALSE(tab.configurationLines().isVisibleTo(&tab));

  tab.consentButton().click();
  EXPECT_EQ(binder.answers, std::vector<bool>{true});
  EXPECT_EQ(tab.desktopNote().text(), ShortcutsTab::consentedText(QStringLiteral("GNOME")));
  EXPECT_EQ(tab.consentButton().text(), ShortcutsTab::removeTitle(QStringLiteral("GNOME")));
  QCoreApplication::processEvents();
  EXPECT_EQ(binder.sets.size(), bound + 1);

  tab.consentButton().click();
  EXPECT_EQ(binder.answers, (std::vector<bool>{true, false}));
  EXPECT_EQ(tab.consentButton().text(), ShortcutsTab::addTitle(QStringLiteral("GNOME")));
}

} // namespace
