// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/AppDelegate.h"
#include "app/DesktopServices.h"
#include "capture/CaptureCoordinator.h"
#include "capture/ScreenGrabber.h"
#include "fake/FakeDesktop.h"
#include "feedback/HUD.h"
#include "history/CaptureHistory.h"
#include "history/RecentMenu.h"
#include "hotkeys/HotKeyManager.h"
#include "platform/KeyCodes.h"
#include "platform/ModifierFlags.h"
#include "settings/Settings.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

using Request = RunningInstances::Request;
using Reply = RunningInstances::Reply;

constexpr uint64_t ctrlShift = ModifierFlags::control | ModifierFlags::shift;

class AppDelegateTest : public ::testing::Test {
protected:
  // The screen is registered in the body, after all members have been constructed, so building the
  // coordinator and the delegate must not depend on a screen being there.
  AppDelegateTest() {
    fake.screens.add(QRectF(0, 0, 800, 600), 1, 1);
    fake.screenCapture.content.displays = {{1}};
  }

  // Replaces what follows a capture with stubs. Deliveries are only counted, and the step that
  // takes a completion callback calls it at once, so nothing waits for a user.
  CaptureCoordinator::Steps steps() {
    return {[](const QRectF &, const QImage &) {}, [this](const QImage &) { ++deliveries; },
            [](const QImage &, const std::function<void()> &done) { done(); },
            [](const QString &, const QString &, double) {}};
  }
  // The welcome hook stores the value of the launch flag at the moment it is called. The vector
  // therefore tells both how often the welcome was shown and whether the flag had been written by
  // then.
  AppDelegate::Hooks hooks() {
    return {[this] { ++settingsShown; }, [this] { welcomeShownWithFlag.push_back(flag()); }, [this] { ++terminated; }};
  }
  bool flag() { return fake.preferences.boolForKey(QStringLiteral("didLaunchBefore")); }

  // The order of these members matters: each is built from ones above it, with the fakes first and
  // the delegate last, and they are destroyed in reverse.
  FakeDesktop fake;
  HotKeyManager hotKeys{fake.hotKeys};
  Settings settings{fake.preferences, fake.loginItem, hotKeys, fake.eventMonitor, fake.sound};
  ScreenGrabber grabber{fake.screenCapture, settings, 4242};
  int deliveries = 0;
  CaptureCoordinator coordinator{DesktopServices::coordinator(fake.desktop), grabber, steps()};
  HUD hud{DesktopServices::hud(fake.desktop)};
  CaptureHistory history;
  RecentMenu recentMenu{history, fake.clipboard, fake.workspace, hud};
  int settingsShown = 0;
  std::vector<bool> welcomeShownWithFlag;
  int terminated = 0;
  AppDelegate delegate{DesktopServices::delegate(fake.desktop), settings, hotKeys, coordinator, recentMenu, hooks()};
};

// One row of the status menu as the table describes it.
struct Row {
  // The default initialisers let a table entry name only its leading fields: {"---"} is a full row
  // with the rest empty, which is also how a separator is written.
  QString title{};
  QString symbol{};
  QString key{};
  uint64_t modifiers = 0;
  QVariant represented{};
  bool submenu = false;
  bool operator==(const Row &) const = default;
};
// GoogleTest finds this through argument-dependent lookup, so it must stay in the same namespace
// as Row. Failed comparisons then print readable rows instead of raw bytes.
void PrintTo(const Row &row, std::ostream *os) {
  *os << row.title.toStdString() << " [" << row.symbol.toStdString() << "] '" << row.key.toStdString() << "' "
      << row.modifiers << " " << row.represented.toString().toStdString() << (row.submenu ? " >" : "");
}
// Reduces the entries to the fields the tables compare. The enabled state, the action and the
// submenu's contents are left out, so tests check those on the entries themselves.
std::vector<Row> rowsOf(const std::vector<MenuEntry> &entries) {
  std::vector<Row> rows;
  rows.reserve(entries.size());
  for (const MenuEntry &entry : entries) {
    rows.push_back(entry.isSeparator() ? Row{QStringLiteral("---"), {}, {}, 0, {}, false}
                                       : Row{entry.title, entry.symbol, entry.keyEquivalent,
                                             entry.keyEquivalentModifiers, entry.representedObject, entry.hasSubmenu});
  }
  return rows;
}
QVariant raw(const char *value) {
  return QVariant(QString::fromLatin1(value));
}

// The order also fixes the indexes other tests use: 0 to 3 are the capture actions, 4 is More, 5
// Recent, 7 the folder, 8 Settings and 10 Quit. Moving an item means updating those tests too.
TEST_F(AppDelegateTest, TheMenuInOrderWithTheDefaultShortcuts) {
  const std::vector<MenuEntry> entries = delegate.menuEntries();
  const uint64_t ctrl = ModifierFlags::control;
  EXPECT_EQ(rowsOf(entries), (std::vector<Row>{
                                 {"Capture Area", "rectangle.dashed", "4", ctrlShift, raw("area")},
                                 {"Capture Window", "macwindow", "5", ctrlShift, raw("window")},
                                 {"Capture Screen", "display", "3", ctrlShift, raw("fullscreen")},
                                 {"Recognize Text / QR", "text.viewfinder", "6", ctrlShift, raw("ocr")},
                                 {"More", "ellipsis", "", 0, {}, true},
                                 {"Recent", "clock.arrow.circlepath", "", 0, {}, true},
                                 {"---"},
                                 {"Open Screenshots Folder", "folder", "", 0, {}},
                                 {"Settings…", "gearshape", ",", ctrl, {}},
                                 {"---"},
                                 {"Quit Vistel", "", "q", ctrl, {}},
                             }));
  EXPECT_EQ(rowsOf(entries[4].submenu),
            (std::vector<Row>{{"Repeat Last Area", "arrow.counterclockwise", "7", ctrlShift, raw("repeatArea")},
                              {"Delayed Screenshot (3s)", "timer", "8", ctrlShift, raw("delayed")}}));
  EXPECT_EQ(rowsOf(entries[5].submenu), (std::vector<Row>{{"No captures yet"}}));
  EXPECT_FALSE(entries[5].submenu[0].enabled);
  EXPECT_FALSE(entries[4].action) << "More only opens its submenu";
}

// The delegate exists before the shortcuts change, so the right result shows that item() reads the
// settings on each call. When a key cannot be shown, as with F5, its modifiers are dropped too, so
// no lone Ctrl remains.
TEST_F(AppDelegateTest, KeyEquivalentsFollowTheShortcutsAsTheyAreAtEachOpening) {
  struct Case {
    const char *name;
    HotKeyAction action;
    std::optional<KeyCombo> combo;
    QString key;
    uint64_t modifiers;
  };
  const Case cases[] = {
      {"Space shows as a space", HotKeyAction::area, KeyCombo{49, ShortcutModifiers::option, "Space"}, " ",
       ModifierFlags::option},
      {"a letter in lower case", HotKeyAction::window,
       KeyCombo{0, ShortcutModifiers::command | ShortcutModifiers::shift, "A"}, "a",
       ModifierFlags::command | ModifierFlags::shift},
      {"a function key shows nothing", HotKeyAction::fullscreen, KeyCombo{96, ShortcutModifiers::control, "F5"}, "", 0},
      {"no shortcut shows nothing", HotKeyAction::delayed, std::nullopt, "", 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // Starts from the current table, so one action changes and the rest keep their shortcuts.
    // Changes from earlier cases stay in place, which does no harm because each case uses a
    // different action.
    ComboTable combos = settings.combos();
    if (c.combo) {
      combos.insert_or_assign(c.action, *c.combo);
    } else {
      combos.erase(c.action);
    }
    settings.setCombos(combos);
    const MenuEntry entry = delegate.item(c.action);
    EXPECT_EQ(entry.keyEquivalent, c.key);
    EXPECT_EQ(entry.keyEquivalentModifiers, c.modifiers);
    EXPECT_EQ(entry.representedObject, QVariant(c.action.rawValue()));
  }
}

// The capture goes straight into the history, without a file behind its address. The title ends
// with the size of the image passed in, 40 × 20.
TEST_F(AppDelegateTest, TheRecentSubmenuListsTheCaptures) {
  QImage image(40, 20, QImage::Format_RGB32);
  image.fill(Qt::red);
  history.add(QUrl::fromLocalFile(QStringLiteral("/tmp/a.png")), image, fake.queue.wallClock());
  const std::vector<MenuEntry> recent = delegate.menuEntries()[5].submenu;
  ASSERT_EQ(recent.size(), 5U); // copy, its open alternate, separator, hint, clear
  EXPECT_TRUE(recent[0].title.endsWith(QStringLiteral("40 × 20")));
  EXPECT_TRUE(recent[1].isAlternate);
  EXPECT_EQ(recent[4].title, QStringLiteral("Clear Recent"));
}

TEST_F(AppDelegateTest, AChosenActionStartsAFifthOfASecondLater) {
  const std::vector<MenuEntry> entries = delegate.menuEntries();
  entries[0].action();
  // Stops just short of the 0.2 second delay to show that nothing has started, and the next 0.001
  // completes it.
  fake.queue.advance(0.199);
  EXPECT_EQ(coordinator.session(), nullptr);
  fake.queue.advance(0.001);
  ASSERT_NE(coordinator.session(), nullptr);
  EXPECT_EQ(coordinator.session()->mode(), SelectionSession::Mode::area);

  // A represented object that names no action does nothing.
  coordinator.perform(HotKeyAction::area); // closes the overlay
  fake.queue.advance(1);
  // Covers the three ways a value can fail to name an action: it is empty, it is an unknown word,
  // or it is not a string at all.
  for (const QVariant &nothing : {QVariant(), QVariant(QStringLiteral("zoom")), QVariant(4)}) {
    delegate.runAction(nothing);
  }
  // Waits well past the 0.2 second delay, so an action started by mistake would have opened its
  // overlay by now.
  fake.queue.advance(1);
  EXPECT_EQ(coordinator.session(), nullptr);
}

TEST_F(AppDelegateTest, FolderSettingsAndQuitItems) {
  settings.setSaveFolderPath(QStringLiteral("~/Pictures/Vistel"));
  // With this set, creating the folder fails. The item must still open it, and the address shows
  // the tilde replaced by the fake's home folder.
  fake.workspace.folderFailure = QStringLiteral("Read-only file system");
  std::vector<MenuEntry> entries = delegate.menuEntries();
  entries[7].action();
  EXPECT_EQ(fake.workspace.opened, std::vector<QUrl>{QUrl::fromLocalFile(QStringLiteral("/home/user/Pictures/Vistel"))})
      << "opened even when it could not be created";
  fake.workspace.folderFailure.reset();
  // The same entry works again once the failure is lifted, so the folder is created when the item
  // is chosen and not when the menu is built.
  entries[7].action();
  EXPECT_EQ(fake.workspace.folders, std::set<QString>{QStringLiteral("/home/user/Pictures/Vistel")});

  entries[8].action();
  EXPECT_EQ(settingsShown, 1);
  entries[10].action();
  EXPECT_EQ(terminated, 1);

  // Only a lone tilde or one followed by a slash stands for the home folder. Absolute paths and
  // forms such as ~bob/x pass through unchanged.
  EXPECT_EQ(AppDelegate::expandTilde(QStringLiteral("~"), QStringLiteral("/h")), QStringLiteral("/h"));
  EXPECT_EQ(AppDelegate::expandTilde(QStringLiteral("/srv/shots"), QStringLiteral("/h")), QStringLiteral("/srv/shots"));
  EXPECT_EQ(AppDelegate::expandTilde(QStringLiteral("~bob/x"), QStringLiteral("/h")), QStringLiteral("~bob/x"));
}

TEST_F(AppDelegateTest, StartupEndsOlderInstancesShowsTheIconConnectsShortcutsAndGreetsOnce) {
  // Both older instances are asked to quit. Number 12 refuses, so it alone appears in the forced
  // list.
  fake.runningInstances.others = {11, 12};
  fake.runningInstances.refuseToQuit = {12};
  // Has to be set before launch, because the shortcuts are registered during startup and a refusal
  // is recorded then.
  fake.hotKeys.takenElsewhere.insert({23, 4608}); // Ctrl+Shift+5 is held by another program
  delegate.applicationDidFinishLaunching();

  EXPECT_EQ(fake.runningInstances.terminated, (std::vector<int64_t>{11, 12}));
  EXPECT_EQ(fake.runningInstances.forced, std::vector<int64_t>{12});
  EXPECT_TRUE(fake.runningInstances.handler) << "answers later invocations";

  EXPECT_EQ(fake.statusItem.showCount, 1);
  EXPECT_EQ(fake.statusItem.accessibilityDescription, QStringLiteral("Vistel"));
  ASSERT_TRUE(fake.statusItem.icon);
  EXPECT_EQ(fake.statusItem.icon(22, Qt::white).size(), QSize(22, 22));

  EXPECT_EQ(settings.failed(), ActionSet{HotKeyAction::window});
  // The session exists without the queue being advanced, unlike an action chosen from the menu,
  // which waits 0.2 seconds.
  EXPECT_TRUE(fake.hotKeys.press(21, 4608));
  ASSERT_NE(coordinator.session(), nullptr) << "a shortcut reaches the coordinator directly";

  EXPECT_EQ(welcomeShownWithFlag, std::vector<bool>{true}) << "the flag is set before the window opens";
  // A second delegate over the same preferences acts as the next launch. It finds the stored flag,
  // so the welcome count stays at one.
  AppDelegate later{DesktopServices::delegate(fake.desktop), settings, hotKeys, coordinator, recentMenu, hooks()};
  later.applicationDidFinishLaunching();
  EXPECT_EQ(welcomeShownWithFlag.size(), 1U);
}

TEST_F(AppDelegateTest, WithoutATrayItStillRunsItsShortcutsAndSaysSoOnce) {
  fake.statusItem.trayAvailable = false;
  // The message handler is a plain function pointer, so its lambda cannot capture and the list has
  // to be static. It is cleared first because a static keeps its contents when the test is
  // repeated in one process.
  static QStringList warnings;
  warnings.clear();
  const QtMessageHandler previous = qInstallMessageHandler(
      [](QtMsgType, const QMessageLogContext &, const QString &message) { warnings << message; });
  delegate.applicationDidFinishLaunching();
  // The former handler is put back before the checks, so that later messages, here and in other
  // tests, are not swallowed by this list.
  qInstallMessageHandler(previous);
  EXPECT_EQ(warnings.filter(QStringLiteral("tray")).size(), 1);
  EXPECT_EQ(fake.statusItem.showCount, 1) << "the icon appears once a tray does";
  EXPECT_TRUE(fake.hotKeys.press(20, 4608));
  // A full-screen capture needs no selection, so draining the queue is enough to carry it through
  // to the delivery counter.
  fake.queue.runPending();
  EXPECT_EQ(deliveries, 1);
}

TEST_F(AppDelegateTest, LaterInvocationsReopenOrTriggerActions) {
  delegate.applicationDidFinishLaunching();
  const RunningInstances::Handler &handler = fake.runningInstances.handler;
  EXPECT_EQ(handler({QStringLiteral("reopen"), {}}), Reply{});
  EXPECT_EQ(settingsShown, 1);
  // A valid action is answered at once and only queued, so the caller gets its reply before any
  // overlay opens. The session appears when the queue runs.
  EXPECT_EQ(handler({QStringLiteral("perform"), {QStringLiteral("window")}}), Reply{});
  EXPECT_EQ(coordinator.session(), nullptr) << "the answer goes out before the action runs";
  fake.queue.runPending();
  ASSERT_NE(coordinator.session(), nullptr);
  EXPECT_EQ(coordinator.session()->mode(), SelectionSession::Mode::window);
  // An unknown word is refused in the reply itself, and the text repeats the word so that the
  // caller can see what was wrong.
  EXPECT_EQ(handler({QStringLiteral("perform"), {QStringLiteral("zoom")}}),
            (Reply{false, QStringLiteral("Unknown action: zoom")}));
  EXPECT_EQ(handler({QStringLiteral("dance"), {}}), (Reply{false, QStringLiteral("Unknown request: dance")}));
}

TEST_F(AppDelegateTest, OpeningTheTrayMenuBuildsItFromTheModel) {
  delegate.applicationDidFinishLaunching();
  // Opening the fake tray returns the entries the delegate supplies at that moment, so this covers
  // the connection to the tray as well as the model tested above.
  const std::vector<MenuEntry> entries = fake.statusItem.open();
  QStringList titles;
  for (const MenuEntry &entry : entries) {
    titles << (entry.isSeparator() ? QStringLiteral("---") : entry.title);
  }
  EXPECT_EQ(titles, (QStringList{"Capture Area", "Capture Window", "Capture Screen", "Recognize Text / QR", "More",
                                 "Recent", "---", "Open Screenshots Folder", "Settings…", "---", "Quit Vistel"}));
  EXPECT_EQ(entries[0].keyEquivalent, QStringLiteral("4"));
  EXPECT_EQ(entries[0].keyEquivalentModifiers, ModifierFlags::control | ModifierFlags::shift);
  ASSERT_TRUE(fake.statusItem.symbolIcon);
  EXPECT_FALSE(fake.statusItem.symbolIcon(entries[0].symbol).isNull()) << "the tray can draw every symbol";
  ASSERT_TRUE(entries[4].hasSubmenu);
  EXPECT_EQ(entries[4].submenu.at(1).title, QStringLiteral("Delayed Screenshot (3s)"));
  ASSERT_TRUE(entries[5].hasSubmenu);
  EXPECT_FALSE(entries[5].submenu.at(0).enabled);

  entries[8].action();
  EXPECT_EQ(settingsShown, 1);
  // No area has been captured in this test, so there is nothing to repeat. The queue is advanced
  // by the menu's 0.2 second delay first, or the empty request list would prove nothing.
  entries[4].submenu.at(0).action();
  fake.queue.advance(0.2);
  EXPECT_EQ(fake.screenCapture.requests.size(), 0U) << "repeat without an area only says so";
}

} // namespace
