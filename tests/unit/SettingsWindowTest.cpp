// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowRender.h"
#include "app/DesktopServices.h"
#include "fake/FakeDesktop.h"
#include "hotkeys/HotKeyManager.h"
#include "hotkeys/ShortcutTable.h"
#include "platform/KeyCodes.h"
#include "platform/ModifierFlags.h"
#include "settings/Settings.h"
#include "windows/AfterCaptureTab.h"
#include "windows/AppHeader.h"
#include "windows/ClearButton.h"
#include "windows/GeneralTab.h"
#include "windows/IconBadge.h"
#include "windows/KeyCaps.h"
#include "windows/PushButton.h"
#include "windows/SectionLabel.h"
#include "windows/SegmentedPicker.h"
#include "windows/SettingRow.h"
#include "windows/SettingsView.h"
#include "windows/SettingsWindowController.h"
#include "windows/ShortcutButton.h"
#include "windows/ShortcutRow.h"
#include "windows/ShortcutsTab.h"
#include "windows/StyledWindow.h"
#include "windows/Switch.h"
#include "windows/SwitchRow.h"
#include "windows/SymbolView.h"
#include "windows/TextView.h"
#include "windows/WindowStyle.h"

#include <QScrollArea>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Control and shift in the ShortcutModifiers form that KeyCombo holds. Simulated key events carry
// ModifierFlags instead, so the two must not be mixed when a test both presses keys and compares
// combinations.
constexpr uint32_t ctrlShiftBits = ShortcutModifiers::control | ShortcutModifiers::shift;

// Lower-cases the tab's raw value and drops its spaces so that it can go into a file name: a value
// of "After Capture" becomes "aftercapture".
QString fileTag(SettingsView::Tab tab) {
  return SettingsView::rawValue(tab).toLower().remove(' ');
}

// Runs the real settings, hot key manager and window controller on top of a fake desktop. Tests
// act on the widgets or feed keys to the fake event monitor, then check three places: the widget,
// the Settings object and what reached the fakes. The window is already shown and the default
// shortcuts are already registered when a test body starts.
class SettingsWindowTest : public ::testing::Test {
protected:
  // The screen is added before show(), because the window's position is worked out from it. The
  // result of registerCombos() goes into setFailed() so that rows start with the right conflict
  // marks, and window() and view() are first dereferenced after show().
  SettingsWindowTest() {
    fake.screens.add(QRectF(0, 0, 1920, 1080), 1.0, 1);
    settings.setFailed(hotKeys.registerCombos(settings.combos()));
    controller.show();
    // Takes the place of the folder dialog. Each request is kept for inspection, and whatever the
    // test has put in chosen is returned at once, with an empty optional standing for a cancelled
    // dialog.
    view().setFolderChooser([this](const FolderChooser::Request &request) {
      requests.push_back(request);
      return chosen;
    });
    WindowRender::settle(window());
  }
  // The destructor body runs before any member is destroyed, so a recording left open by a test
  // ends while the window, the hot key manager and the fakes still exist.
  ~SettingsWindowTest() override { settings.stopRecording(); }

  StyledWindow &window() { return *controller.window(); }
  SettingsView &view() { return *controller.view(); }
  // Uses the action's numeric value as the index into the tab's rows, so the rows have to stand in
  // the same order as the actions. If they did not, tests would click one row and check the
  // setting of another.
  ShortcutRow &row(HotKeyAction action) { return *view().shortcutsTab().rows().at(static_cast<size_t>(action)); }
  void settle() { WindowRender::settle(window()); }

  // Declaration order matters from here on: the manager is built on the fake, the settings on
  // both, and the controller on the settings. Destruction runs the other way, so nothing outlives
  // what it refers to.
  FakeDesktop fake;
  HotKeyManager hotKeys{fake.hotKeys};
  Settings settings{fake.preferences, fake.loginItem, hotKeys, fake.eventMonitor, fake.sound};
  SettingsWindowController controller{DesktopServices::windows(fake.desktop), settings};
  // Must be set before the choose button is clicked, since the chooser reads it during the click.
  std::optional<QString> chosen;
  std::vector<FolderChooser::Request> requests;
};

// Makes four images of each tab, two palettes times two scales. They are saved for looking at,
// while the checks themselves cover only the image size and one background pixel.
TEST_F(SettingsWindowTest, RendersEveryTabInBothPalettesAtBothScales) {
  for (const auto &[paletteName, palette] :
       {std::pair{"light", WindowStyle::lightPalette()}, std::pair{"dark", WindowStyle::darkPalette()}}) {
    window().setPalette(palette);
    for (SettingsView::Tab tab : SettingsView::allTabs) {
      view().setTab(tab);
      for (qreal scale : {1.0, 2.0}) {
        const QImage image = WindowRender::render(window(), scale);
        // The image is measured in device pixels: 540 x 640 at scale 1 and 1080 x 1280 at scale 2.
        EXPECT_EQ(image.size(), QSize(540, 640) * scale);
        // Gives names such as "settings-general-dark@2x", so no two combinations overwrite each
        // other.
        WindowRender::save(image, QString("settings-%1-%2@%3x").arg(fileTag(tab), paletteName).arg(scale));
        // The window background is the palette's; the header text stands out from it.
        EXPECT_EQ(image.pixelColor(QPoint(4, 4) * scale), palette.color(QPalette::Window))
            << fileTag(tab).toStdString();
      }
    }
  }
}

TEST_F(SettingsWindowTest, OneFixedWindowShownAgainOnTheSecondCall) {
  StyledWindow *first = controller.window();
  EXPECT_EQ(first->windowTitle(), "Vistel Settings");
  EXPECT_EQ(first->size(), QSize(540, 640));
  EXPECT_EQ(first->minimumSize(), first->maximumSize()) << "cannot be resized";
  EXPECT_FALSE(first->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_EQ(fake.surfaces.frames.at(first), QRectF(690, 220, 540, 640)) << "centred on the screen";
  first->close();
  EXPECT_FALSE(first->isVisible());
  controller.show();
  EXPECT_EQ(controller.window(), first);
  EXPECT_TRUE(first->isVisible());
  EXPECT_EQ(view().tab(), SettingsView::Tab::shortcuts);
  EXPECT_EQ(view().tabSelector().segments(), (QStringList{"Shortcuts", "After Capture", "General"}));
}

// Goes through a real mouse click in the selector instead of setTab(), which also proves that
// segment positions and tabs agree. Segments count from zero, so index 2 is "General".
TEST_F(SettingsWindowTest, TabSelectorShowsOneTabAtATime) {
  SegmentedPicker &tabs = view().tabSelector();
  QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.segmentRect(2).center());
  settle();
  EXPECT_EQ(view().tab(), SettingsView::Tab::general);
  EXPECT_TRUE(view().generalTab().isVisible());
  EXPECT_FALSE(view().shortcutsTab().isVisible());
  EXPECT_FALSE(view().afterCaptureTab().isVisible());
  EXPECT_EQ(view().generalTab().version().text(), "Vistel " VISTEL_VERSION);
  // Without a version the text keeps its prefix, trailing space included.
  EXPECT_EQ(GeneralTab::versionText(std::nullopt), "Vistel ");
}

// Follows one switch off and on again. The two dependent rows leave the layout when saving is off,
// and the folder has to survive so that it is back when saving is turned on.
TEST_F(SettingsWindowTest, SavingOffHidesTheFolderAndFormatRows) {
  view().setTab(SettingsView::Tab::capture);
  AfterCaptureTab &tab = view().afterCaptureTab();
  settle();
  EXPECT_EQ(tab.saveRow().subtitle().text(), "~/Pictures/Vistel");
  EXPECT_TRUE(tab.folderRow().isVisible());
  EXPECT_TRUE(tab.formatRow().isVisible());
  EXPECT_EQ(tab.formatPicker().width(), 120);
  EXPECT_EQ(tab.formatPicker().segments(), (QStringList{"PNG", "JPEG"}));
  // Taken after settle(), so that the comparison further down is between two finished layouts.
  const int heightSaving = tab.height();

  tab.saveRow().toggle().click();
  settle();
  EXPECT_FALSE(settings.saveToDisk());
  EXPECT_FALSE(fake.preferences.boolForKey("saveToDisk"));
  EXPECT_EQ(tab.saveRow().subtitle().text(), "Off");
  EXPECT_FALSE(tab.folderRow().isVisible());
  EXPECT_FALSE(tab.formatRow().isVisible());
  EXPECT_LT(tab.height(), heightSaving) << "the card closes up";
  WindowRender::save(WindowRender::render(window()), "settings-aftercapture-saving-off");

  // The second click must bring back the earlier folder, which shows that switching off did not
  // erase it.
  tab.saveRow().toggle().click();
  settle();
  EXPECT_TRUE(tab.folderRow().isVisible());
  EXPECT_EQ(tab.folderRow().subtitle().text(), "~/Pictures/Vistel");
}

// Each switch is clicked once from its default, so the expected values are the opposites of the
// defaults: the cursor starts off, while the clipboard, the sound and the thumbnail start on.
TEST_F(SettingsWindowTest, SwitchesAndFormatWriteThrough) {
  view().setTab(SettingsView::Tab::capture);
  AfterCaptureTab &tab = view().afterCaptureTab();
  settle();
  tab.clipboardRow().toggle().click();
  tab.cursorRow().toggle().click();
  tab.soundRow().toggle().click();
  tab.thumbnailRow().toggle().click();
  // Segment 1 is "JPEG". The choice is checked both as the enum in the settings and as the text
  // kept in the preferences.
  QTest::mouseClick(&tab.formatPicker(), Qt::LeftButton, {}, tab.formatPicker().segmentRect(1).center());
  EXPECT_FALSE(settings.copyToClipboard());
  EXPECT_TRUE(settings.showCursor());
  EXPECT_FALSE(settings.playSound());
  EXPECT_FALSE(settings.showThumbnail());
  EXPECT_EQ(settings.format(), ImageFormat::jpeg);
  EXPECT_EQ(fake.preferences.stringForKey("format"), "jpeg");
  // This change comes from the settings and not from a click, so it tests the other direction: the
  // row has to listen to the settings and not just write to them.
  settings.setShowCursor(false);
  EXPECT_FALSE(tab.cursorRow().isOn()) << "the switch follows the settings";
}

// Covers the three outcomes of the chooser. A folder below /home/user is stored with a tilde, a
// folder elsewhere keeps its full path, and a cancelled chooser leaves both the setting and the
// preferences untouched.
TEST_F(SettingsWindowTest, ChoosingAFolderStoresItUnderTheHomeAsTilde) {
  view().setTab(SettingsView::Tab::capture);
  AfterCaptureTab &tab = view().afterCaptureTab();
  chosen = "/home/user/Shots";
  tab.chooseButton().click();
  ASSERT_EQ(requests.size(), 1U);
  // The stored folder is "~/Pictures/Vistel", so the tilde has to be expanded before the path is
  // handed to the chooser.
  EXPECT_EQ(requests[0].startFolder, "/home/user/Pictures/Vistel");
  EXPECT_EQ(requests[0].prompt, "Choose");
  EXPECT_EQ(settings.saveFolderPath(), "~/Shots");
  EXPECT_EQ(tab.folderRow().subtitle().text(), "~/Shots");
  EXPECT_EQ(tab.saveRow().subtitle().text(), "~/Shots");

  chosen = "/media/backup/Shots";
  tab.chooseButton().click();
  EXPECT_EQ(settings.saveFolderPath(), "/media/backup/Shots");

  chosen.reset();
  // Counted after the two successful choices, so the later comparison sees writes made by the
  // cancelled one alone. Storing the same path again would leave the setting equal but still raise
  // this count.
  const int writes = fake.preferences.writeCount();
  tab.chooseButton().click();
  EXPECT_EQ(settings.saveFolderPath(), "/media/backup/Shots") << "cancelling changes nothing";
  EXPECT_EQ(fake.preferences.writeCount(), writes);
}

TEST_F(SettingsWindowTest, PermissionRowFollowsTheGrant) {
  view().setTab(SettingsView::Tab::general);
  GeneralTab &tab = view().generalTab();
  settle();
  EXPECT_EQ(tab.permissionRow().subtitle().text(), "Allowed by your desktop") << "the desktop's own words";
  EXPECT_EQ(tab.permissionRow().badge().colorName(), "green");
  EXPECT_TRUE(tab.checkMark().isVisible());
  EXPECT_EQ(tab.checkMark().colorName(), "green");
  EXPECT_FALSE(tab.openSettingsButton().isVisible());

  fake.permission.granted = false;
  fake.permission.link = QUrl("settings://privacy/screen-recording");
  QEvent activation(QEvent::ActivationChange);
  window().activateWindow();
  QApplication::setActiveWindow(&window());
  QApplication::sendEvent(&view(), &activation);
  settle();
  EXPECT_FALSE(view().hasPermission());
  EXPECT_EQ(tab.permissionRow().subtitle().text(), "Needed to capture your screen");
  EXPECT_EQ(tab.permissionRow().badge().colorName(), "orange");
  EXPECT_FALSE(tab.checkMark().isVisible());
  ASSERT_TRUE(tab.openSettingsButton().isVisible());
  WindowRender::save(WindowRender::render(window()), "settings-general-no-permission");
  tab.openSettingsButton().click();
  ASSERT_EQ(fake.workspace.opened.size(), 1U);
  EXPECT_EQ(fake.workspace.opened[0], *fake.permission.link);
}

// The button depends on two things, a missing permission and a link to open. With the link gone
// the row still says what is needed, but offers no button that would lead nowhere.
TEST_F(SettingsWindowTest, PermissionRowOffersNoSettingsButtonWhereTheDesktopHasNoPage) {
  view().setTab(SettingsView::Tab::general);
  GeneralTab &tab = view().generalTab();
  fake.permission.granted = false;
  fake.permission.link.reset();
  QEvent activation(QEvent::ActivationChange);
  window().activateWindow();
  QApplication::setActiveWindow(&window());
  QApplication::sendEvent(&view(), &activation);
  settle();
  EXPECT_FALSE(view().hasPermission());
  EXPECT_EQ(tab.permissionRow().subtitle().text(), "Needed to capture your screen");
  EXPECT_FALSE(tab.openSettingsButton().isVisible());
}

TEST_F(SettingsWindowTest, EscapeEndsARecordingFirstThenClosesTheWindow) {
  QApplication::setActiveWindow(&window());
  row(HotKeyAction::area).shortcutButton().click();
  ASSERT_EQ(settings.recordingAction(), HotKeyAction::area);
  QTest::keyClick(&window(), Qt::Key_Escape);
  EXPECT_FALSE(settings.recordingAction());
  EXPECT_TRUE(window().isVisible()) << "the first Escape only ends the recording";
  EXPECT_EQ(settings.combos().at(HotKeyAction::area), HotKeyAction(HotKeyAction::area).defaultCombo());
  QTest::keyClick(&window(), Qt::Key_Escape);
  EXPECT_FALSE(window().isVisible());
  controller.show();
  EXPECT_TRUE(window().isVisible()) << "and it comes back as it was";
}

TEST_F(SettingsWindowTest, LaunchAtLoginSwitchFallsBackWhenTheServiceRefuses) {
  view().setTab(SettingsView::Tab::general);
  GeneralTab &tab = view().generalTab();
  // Makes the login item service report an error. It has to be set before the click, so that the
  // attempt to turn the switch on fails and both the setting and the switch end up off again.
  fake.loginItem.failure = QString("no autostart folder");
  tab.launchRow().toggle().click();
  EXPECT_FALSE(settings.launchAtLogin());
  EXPECT_FALSE(tab.launchRow().isOn());
}

TEST_F(SettingsWindowTest, ShortcutRowsShowCapsRecordingAndNotSet) {
  ShortcutRow &area = row(HotKeyAction::area);
  EXPECT_EQ(area.shortcutButton().label(), ShortcutRowPlan::Label::keyCaps);
  EXPECT_EQ(area.shortcutButton().keyCaps().capTexts(), (QStringList{"Ctrl", "Shift", "4"}));
  EXPECT_TRUE(area.shortcutButton().keyCaps().isVisible());
  EXPECT_TRUE(area.clearButton().isShown());
  EXPECT_FALSE(area.warning().isVisible());
  EXPECT_EQ(area.row().badge().colorName(), "blue");
  EXPECT_EQ(area.row().title().text(), "Capture Area");
  EXPECT_FALSE(area.row().subtitle().isVisible());

  area.shortcutButton().click();
  settle();
  EXPECT_EQ(area.shortcutButton().label(), ShortcutRowPlan::Label::recording);
  EXPECT_EQ(area.shortcutButton().capsuleText(), "Press keys\u2026");
  EXPECT_FALSE(area.shortcutButton().keyCaps().isVisible());
  WindowRender::save(WindowRender::render(window()), "settings-shortcuts-recording");
  area.shortcutButton().click();
  EXPECT_EQ(area.shortcutButton().label(), ShortcutRowPlan::Label::keyCaps);
  EXPECT_EQ(area.shortcutButton().accessibleName(), "Ctrl+Shift+4");

  area.shortcutButton().click();
  row(HotKeyAction::window).shortcutButton().click();
  EXPECT_EQ(settings.recordingAction(), HotKeyAction::window);
  EXPECT_EQ(area.shortcutButton().label(), ShortcutRowPlan::Label::keyCaps);
  EXPECT_EQ(row(HotKeyAction::window).shortcutButton().label(), ShortcutRowPlan::Label::recording);

  fake.eventMonitor.keyDown(53);
  EXPECT_EQ(row(HotKeyAction::window).shortcutButton().label(), ShortcutRowPlan::Label::keyCaps);
}

// Control-shift-5 belongs to the Window action by default. Recording it for Area does not leave a
// duplicate: Area takes key code 23 and Window receives Area's former key code 21.
TEST_F(SettingsWindowTest, RecordedCombinationSwapsTheTwoRows) {
  row(HotKeyAction::area).shortcutButton().click();
  fake.eventMonitor.keyDown(23, ModifierFlags::control | ModifierFlags::shift, QString("5"));
  EXPECT_EQ(row(HotKeyAction::area).shortcutButton().keyCaps().combo(), (KeyCombo{23, ctrlShiftBits, "5"}));
  EXPECT_EQ(row(HotKeyAction::window).shortcutButton().keyCaps().combo(), (KeyCombo{21, ctrlShiftBits, "4"}));
}

TEST_F(SettingsWindowTest, ClearedRowShowsNotSetAndKeepsTheClearButtonsPlace) {
  ShortcutRow &ocr = row(HotKeyAction::ocr);
  // The right edge is measured before clearing, as the reference for the check that the label
  // stays in place.
  const int shortcutRight = WindowRender::frameIn(ocr.shortcutButton(), ocr).right();
  ocr.clearButton().click();
  settle();
  EXPECT_FALSE(settings.comboFor(HotKeyAction::ocr));
  // Six actions less the cleared one.
  EXPECT_EQ(fake.hotKeys.registered.size(), 5U) << "registered again at once";
  EXPECT_EQ(ocr.shortcutButton().label(), ShortcutRowPlan::Label::notSet);
  EXPECT_EQ(ocr.shortcutButton().capsuleText(), "Not set");
  // isShown() and isVisible() mean different things here. A cleared row's button is not shown and
  // not enabled, yet stays visible to Qt, because a hidden widget would give up its place in the
  // layout and the label would move.
  EXPECT_FALSE(ocr.clearButton().isShown());
  EXPECT_FALSE(ocr.clearButton().isEnabled());
  EXPECT_TRUE(ocr.clearButton().isVisible()) << "transparent, but still taking its space";
  EXPECT_EQ(WindowRender::frameIn(ocr.shortcutButton(), ocr).right(), shortcutRight) << "the label does not shift";
  EXPECT_EQ(ocr.shortcutButton().height(), ShortcutButton::capsuleHeight);
  WindowRender::save(WindowRender::render(window()), "settings-shortcuts-not-set");
}

TEST_F(SettingsWindowTest, ConflictMarkAppearsForAFailedShortcut) {
  fake.hotKeys.takenElsewhere.insert({97, 0});
  row(HotKeyAction::fullscreen).shortcutButton().click();
  fake.eventMonitor.keyDown(97);
  settle();
  ShortcutRow &fullscreen = row(HotKeyAction::fullscreen);
  EXPECT_EQ(settings.failed(), ActionSet{HotKeyAction::fullscreen});
  ASSERT_TRUE(fullscreen.warning().isVisible());
  EXPECT_EQ(fullscreen.warning().toolTip(), "This shortcut is already used by the desktop or another app.");
  EXPECT_EQ(fullscreen.shortcutButton().keyCaps().capTexts(), QStringList{"F6"});
  EXPECT_FALSE(row(HotKeyAction::area).warning().isVisible());

  for (const auto &[paletteName, palette] :
       {std::pair{"light", WindowStyle::lightPalette()}, std::pair{"dark", WindowStyle::darkPalette()}}) {
    window().setPalette(palette);
    const QImage image = WindowRender::render(window(), 2.0);
    WindowRender::save(image, QString("settings-shortcuts-conflict-%1").arg(paletteName));
    const QRect mark = WindowRender::frameIn(fullscreen.warning(), window());
    int orange = 0;
    const QColor expected = WindowStyle::named("orange", palette);
    for (int y = mark.top() * 2; y <= mark.bottom() * 2; ++y) {
      for (int x = mark.left() * 2; x <= mark.right() * 2; ++x) {
        const QColor c = image.pixelColor(x, y);
        orange += std::abs(c.red() - expected.red()) < 24 && std::abs(c.green() - expected.green()) < 24 &&
                  std::abs(c.blue() - expected.blue()) < 24;
      }
    }
    EXPECT_GT(orange, 40) << "the orange triangle is drawn in the " << paletteName << " palette";
  }
}

// Clears two rows first, so that the reset has to restore missing shortcuts as well as leave the
// untouched ones alone. All six must be registered again afterwards.
TEST_F(SettingsWindowTest, ResetToDefaultsRestoresEveryRow) {
  row(HotKeyAction::area).clearButton().click();
  row(HotKeyAction::delayed).clearButton().click();
  view().shortcutsTab().resetButton().click();
  for (HotKeyAction action : HotKeyAction::allCases()) {
    EXPECT_EQ(row(action).shortcutButton().keyCaps().combo(), action.defaultCombo());
    EXPECT_EQ(row(action).shortcutButton().label(), ShortcutRowPlan::Label::keyCaps);
  }
  EXPECT_EQ(fake.hotKeys.registered.size(), 6U);
  EXPECT_EQ(view().shortcutsTab().help().text(),
            "Click a shortcut and press the new keys. Picking a combination another action already has swaps the "
            "two. \u232B clears it, Esc cancels.");
}

// Starting a recording releases the global shortcuts, and closing the window has to undo that: the
// recording ends, the old combination stays, all six are registered and the key monitor is
// removed. Otherwise the shortcuts would stay dead after the window is gone.
TEST_F(SettingsWindowTest, ClosingTheWindowEndsARecordingWithoutChangingTheShortcut) {
  row(HotKeyAction::area).shortcutButton().click();
  EXPECT_TRUE(fake.hotKeys.registered.empty());
  window().close();
  EXPECT_FALSE(settings.recordingAction());
  EXPECT_EQ(settings.comboFor(HotKeyAction::area), HotKeyAction(HotKeyAction::area).defaultCombo());
  EXPECT_EQ(fake.hotKeys.registered.size(), 6U);
  EXPECT_TRUE(fake.eventMonitor.monitors.empty());
}

// Search Captures gets a row below the six: unset until the user records a key, then
// registered like them, and the stored table keeps the six exactly as they were.
TEST_F(SettingsWindowTest, SearchCapturesHasARowBelowTheSixUnsetUntilAKeyIsRecorded) {
  const auto &rows = view().shortcutsTab().rows();
  ASSERT_EQ(rows.size(), 7U);
  EXPECT_EQ(rows.back()->action(), HotKeyAction::search);
  EXPECT_EQ(HotKeyAction(HotKeyAction::search).title(), QStringLiteral("Search Captures"));
  EXPECT_FALSE(settings.comboFor(HotKeyAction::search));
  EXPECT_EQ(fake.hotKeys.registered.size(), 6U);
  settings.resetShortcuts(true);
  const std::optional<QByteArray> six = fake.preferences.dataForKey(QStringLiteral("hotkeys"));
  ASSERT_TRUE(six);
  EXPECT_EQ(*six, ShortcutTable::encode(defaultComboTable()));

  const KeyCombo searchKey{3, ctrlShiftBits, "F"};
  settings.assign(searchKey, HotKeyAction::search);
  EXPECT_EQ(fake.hotKeys.registered.size(), 7U);
  const auto stored = ShortcutTable::decodeEntries(*fake.preferences.dataForKey(QStringLiteral("hotkeys")));
  ASSERT_TRUE(stored);
  ComboTable expected = defaultComboTable();
  expected.insert_or_assign(HotKeyAction::search, searchKey);
  EXPECT_EQ(stored->combos, expected);
  // The table as earlier versions wrote it reads with Search Captures unset.
  EXPECT_EQ(ShortcutTable::decodeEntries(*six)->combos, defaultComboTable());
}

TEST_F(SettingsWindowTest, ShortcutsTabFitsTheWindowWithoutScrolling) {
  settle();
  const QRect reset = WindowRender::frameIn(view().shortcutsTab().resetButton(), window());
  // The reset button has to end above the 24 point bottom margin, at 616 or higher up.
  EXPECT_LE(reset.bottom(), 640 - 24);
  EXPECT_EQ(WindowRender::frameIn(view().header(), window()).top(), 44);
  EXPECT_EQ(WindowRender::frameIn(view().header(), window()).left(), 24);
  // The window's width less a margin of 24 on each side, which makes 492.
  EXPECT_EQ(WindowRender::frameIn(view().tabSelector(), window()).width(), 540 - 48);
}

// The row kit on its own: sizes that the windows rely on.
TEST(RowComponentsTest, KeyCapsPerCombinationAndDesktop) {
  const QFontMetricsF metrics(WindowStyle::roundedFont(12, QFont::DemiBold));
  constexpr uint32_t all =
      ShortcutModifiers::command | ShortcutModifiers::control | ShortcutModifiers::option | ShortcutModifiers::shift;
  struct Case { // NOLINT(clang-analyzer-optin.performance.Padding): read as a table
    KeyCombo combo;
    LogoKeyName logoKey;
    QStringList texts;
  };
  const Case cases[] = {
      {{21, ctrlShiftBits, "4"}, LogoKeyName::super, {"Ctrl", "Shift", "4"}},
      {{21, ctrlShiftBits, "4"}, LogoKeyName::meta, {"Ctrl", "Shift", "4"}},
      {{49, ShortcutModifiers::option | ShortcutModifiers::command | ShortcutModifiers::shift, "Space"},
       LogoKeyName::super,
       {"Alt", "Shift", "Super", "Space"}},
      {{49, ShortcutModifiers::option | ShortcutModifiers::command | ShortcutModifiers::shift, "Space"},
       LogoKeyName::meta,
       {"Alt", "Shift", "Meta", "Space"}},
      {{97, 0, "F6"}, LogoKeyName::super, {"F6"}},
      {{0, all, "A"}, LogoKeyName::super, {"Ctrl", "Alt", "Shift", "Super", "A"}},
      {{0, all, "A"}, LogoKeyName::meta, {"Ctrl", "Alt", "Shift", "Meta", "A"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.texts.join('+').toStdString());
    const auto caps = KeyCaps::layout(KeyCaps::capTexts(c.combo, c.logoKey), metrics);
    QStringList texts;
    qreal expectedX = 0;
    for (const auto &cap : caps) {
      texts << cap.text;
      EXPECT_EQ(cap.frame.height(), 22);
      EXPECT_EQ(cap.frame.left(), expectedX) << "3 points apart";
      expectedX = cap.frame.right() + 3;
      if (cap.text.size() == 1) {
        EXPECT_EQ(cap.frame.width(), 22) << "single characters are square";
      } else {
        EXPECT_EQ(cap.frame.width(), std::max(22.0, std::ceil(metrics.horizontalAdvance(cap.text))) + 10)
            << "longer names are padded 5 on each side";
      }
    }
    EXPECT_EQ(texts, c.texts);
  }
}

TEST(RowComponentsTest, RowsBadgesAndLabels) {
  SettingRow plain("power", "red", "Launch at login", std::nullopt, nullptr);
  SettingRow deep("folder.fill", "indigo", "Folder", QString("~/") + QString("very/").repeated(40) + "deep/folder",
                  nullptr);
  plain.resize(400, plain.sizeHint().height());
  deep.resize(400, deep.sizeHint().height());
  WindowRender::settle(plain);
  WindowRender::settle(deep);
  EXPECT_FALSE(plain.subtitle().isVisible());
  EXPECT_EQ(plain.badge().size(), QSize(28, 28));
  EXPECT_EQ(plain.height(), 28 + 2 * SettingRow::verticalPadding);
  EXPECT_EQ(deep.subtitle().height(), deep.subtitle().fontMetrics().height()) << "one line";
  EXPECT_TRUE(deep.subtitle().shownText().contains(QChar(0x2026))) << "elided in the middle";
  EXPECT_TRUE(deep.subtitle().shownText().startsWith("~/very"));
  EXPECT_TRUE(deep.subtitle().shownText().endsWith("folder"));
  EXPECT_LE(WindowRender::frameIn(deep.subtitle(), deep).right(), 400);

  // A deep folder never crowds its button: the gap holds at every width, the narrowest too.
  auto *choose = new PushButton("Choose\u2026", PushButton::Style::small);
  SettingRow chooser("folder.fill", "indigo", "Save folder", QString("~/") + QString("very/").repeated(40) + "deep",
                     choose);
  const QWidget &texts = *chooser.title().parentWidget();
  for (int width : {chooser.minimumSizeHint().width(), 300, 400, 600}) {
    SCOPED_TRACE(width);
    chooser.resize(width, chooser.sizeHint().height());
    WindowRender::settle(chooser);
    EXPECT_GE(choose->geometry().left() - texts.geometry().right() - 1, SettingRow::minimumGap);
    EXPECT_LE(WindowRender::frameIn(chooser.subtitle(), chooser).right(), texts.geometry().right());
  }
  chooser.resize(chooser.minimumSizeHint().width() - 40, chooser.sizeHint().height());
  EXPECT_GE(chooser.width(), chooser.minimumSizeHint().width()) << "no narrower than its gap allows";

  SectionLabel label("When you take a screenshot");
  EXPECT_EQ(label.text(), "WHEN YOU TAKE A SCREENSHOT");
  EXPECT_EQ(label.tone(), WindowStyle::Tone::secondary);
  EXPECT_EQ(SectionLabel::bottomPadding, -6);
}

} // namespace
