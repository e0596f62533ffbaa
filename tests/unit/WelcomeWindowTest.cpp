// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowRender.h"
#include "app/DesktopServices.h"
#include "fake/FakeDesktop.h"
#include "hotkeys/HotKeyManager.h"
#include "platform/qt/GrantedScreenCapturePermission.h"
#include "settings/Settings.h"
#include "windows/AppHeader.h"
#include "windows/Card.h"
#include "windows/KeyCaps.h"
#include "windows/PushButton.h"
#include "windows/SettingRow.h"
#include "windows/StyledWindow.h"
#include "windows/Switch.h"
#include "windows/SwitchRow.h"
#include "windows/TextView.h"
#include "windows/WelcomeView.h"
#include "windows/WelcomeWindowController.h"
#include "windows/WindowStyle.h"

#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Drives the welcome window through its real controller and settings, with fake desktop services
// underneath. Each test shows the window, acts on the view inside it, then reads the outcome from
// the view, the settings or the fake preferences. Tests that need a different desktop or starting
// shortcut arrange it before showing, since the window exists only from then on. The layout test
// also saves pictures as artifacts, which are not compared with anything.
class WelcomeWindowTest : public ::testing::Test {
protected:
  WelcomeWindowTest() { fake.screens.add(QRectF(0, 0, 1920, 1080), 1.0, 1); }

  // Call only between show() and closing: the controller's window pointer is null after a close,
  // and the cast to WelcomeView is unchecked.
  WelcomeView &view() { return static_cast<WelcomeView &>(controller.window()->content()); }
  // Replaces the view's folder chooser with one that records the request and answers at once;
  // nullopt plays a cancelled dialog. The lambda copies `folder`, so the answer outlives this
  // call. It belongs to the current view, so call it after show().
  void answerChooserWith(const std::optional<QString> &folder) {
    view().setFolderChooser([this, folder](const FolderChooser::Request &request) {
      requests.push_back(request);
      return folder;
    });
  }

  // Declaration order matters: each object below is built from earlier ones, and destruction runs
  // backwards, so the controller goes before the settings and the fake go.
  FakeDesktop fake;
  HotKeyManager hotKeys{fake.hotKeys};
  Settings settings{fake.preferences, fake.loginItem, hotKeys, fake.eventMonitor, fake.sound};
  WelcomeWindowController controller{DesktopServices::windows(fake.desktop), settings};
  std::vector<FolderChooser::Request> requests;
};

TEST_F(WelcomeWindowTest, RendersInBothPalettesAtBothScales) {
  controller.show();
  StyledWindow &window = *controller.window();
  EXPECT_EQ(window.windowTitle(), "Welcome to Vistel");
  EXPECT_EQ(window.size(), QSize(500, 640));
  for (const auto &[paletteName, palette] :
       {std::pair{"light", WindowStyle::lightPalette()}, std::pair{"dark", WindowStyle::darkPalette()}}) {
    window.setPalette(palette);
    for (qreal scale : {1.0, 2.0}) {
      const QImage image = WindowRender::render(window, scale);
      EXPECT_EQ(image.size(), QSize(500, 640) * scale);
      WindowRender::save(image, QString("welcome-%1@%2x").arg(paletteName).arg(scale));
    }
  }
  EXPECT_EQ(view().folderRow().subtitle().text(), "~/Pictures/Vistel");
  EXPECT_TRUE(view().areaRow().isVisible());
  EXPECT_EQ(view().areaCaps().capTexts(), (QStringList{"Ctrl", "Shift", "4"}));
  EXPECT_EQ(view().noteText().text(), "The desktop will ask for screen capture access the first time you capture.");
  EXPECT_TRUE(view().noteText().isVisible());
  // Everything fits: the note sits at the bottom padding, the button above it spans the width.
  const QRect note = WindowRender::frameIn(view().noteText(), window);
  const QRect button = WindowRender::frameIn(view().getStartedButton(), window);
  // QRect::bottom() is top + height - 1, so a note touching the lower edge of the 640 high window
  // has bottom 639.
  EXPECT_LE(note.bottom(), 640 - 1);
  EXPECT_GE(WindowRender::frameIn(view().header(), window).top(), 0);
  EXPECT_EQ(button.left(), 28);
  // 28 on either side leaves 500 - 56 = 444, so the button covers x 28 to 471.
  EXPECT_EQ(button.width(), 500 - 56);
  EXPECT_LT(button.bottom(), note.top());
}

TEST_F(WelcomeWindowTest, NoteShowsOnlyWhereTheDesktopWillAsk) {
  for (const bool asks : {true, false}) {
    // Each round builds its own desktop, because the permission wording has to be in place before
    // the settings and the window are made. The fixture's controller stays unused here.
    FakeDesktop desktop;
    desktop.screens.add(QRectF(0, 0, 1920, 1080), 1.0, 1);
    if (!asks) {
      desktop.permission.words = GrantedScreenCapturePermission().wording();
    }
    HotKeyManager keys{desktop.hotKeys};
    Settings prefs{desktop.preferences, desktop.loginItem, keys, desktop.eventMonitor, desktop.sound};
    WelcomeWindowController welcome{DesktopServices::windows(desktop.desktop), prefs};
    welcome.show();
    WindowRender::settle(*welcome.window());
    auto &shown = static_cast<WelcomeView &>(welcome.window()->content());
    EXPECT_EQ(shown.noteText().isVisible(), asks);
    EXPECT_FALSE(shown.noteText().text().contains("macOS"));
    // Without the note the button keeps its place above the bottom padding.
    EXPECT_LE(WindowRender::frameIn(shown.getStartedButton(), *welcome.window()).bottom(), 640 - 1);
  }
}

TEST_F(WelcomeWindowTest, TryItCardIsEmptyWithoutAnAreaShortcut) {
  settings.assign(std::nullopt, HotKeyAction::area);
  controller.show();
  WindowRender::settle(*controller.window());
  EXPECT_TRUE(view().tryCard().isVisible());
  EXPECT_FALSE(view().areaRow().isVisible());
  // The card itself stays visible, so its height is what shows that the hidden row takes no room.
  EXPECT_EQ(view().tryCard().height(), 0);
  WindowRender::save(WindowRender::render(*controller.window()), "welcome-without-area-shortcut");
  // The window is already open and no events are processed before the check, so the row has to
  // come back within this call.
  settings.resetShortcuts(true);
  EXPECT_TRUE(view().areaRow().isVisible()) << "the view follows the settings";
}

TEST_F(WelcomeWindowTest, ChoosingAFolderTurnsSavingOn) {
  // Saving starts off, so that finding it on afterwards can only come from the choice of a folder.
  settings.setSaveToDisk(false);
  controller.show();
  answerChooserWith(QString("/home/user/Desktop/Shots"));
  view().chooseButton().click();
  ASSERT_EQ(requests.size(), 1U);
  // The chooser gets the absolute path, while the settings and the row show the same home folder
  // shortened to "~".
  EXPECT_EQ(requests[0].startFolder, "/home/user/Pictures/Vistel");
  EXPECT_EQ(requests[0].prompt, "Choose");
  EXPECT_EQ(requests[0].message, "Choose where Vistel saves screenshots");
  EXPECT_EQ(settings.saveFolderPath(), "~/Desktop/Shots");
  EXPECT_TRUE(settings.saveToDisk());
  EXPECT_TRUE(view().saveRow().isOn());
  EXPECT_EQ(view().folderRow().subtitle().text(), "~/Desktop/Shots");

  // Off again, or a cancel that wrongly turned saving on would go unnoticed.
  settings.setSaveToDisk(false);
  answerChooserWith(std::nullopt);
  view().chooseButton().click();
  EXPECT_FALSE(settings.saveToDisk()) << "cancelling changes nothing";
  EXPECT_EQ(settings.saveFolderPath(), "~/Desktop/Shots");
}

// One click has to leave each preference false, so the test depends on the four switches starting
// on. It reads the stored values directly, not through the settings.
TEST_F(WelcomeWindowTest, SwitchesWriteThrough) {
  controller.show();
  view().clipboardRow().toggle().click();
  view().saveRow().toggle().click();
  view().thumbnailRow().toggle().click();
  view().soundRow().toggle().click();
  EXPECT_FALSE(fake.preferences.boolForKey("copyToClipboard"));
  EXPECT_FALSE(fake.preferences.boolForKey("saveToDisk"));
  EXPECT_FALSE(fake.preferences.boolForKey("showThumbnail"));
  EXPECT_FALSE(fake.preferences.boolForKey("playSound"));
}

TEST_F(WelcomeWindowTest, ReturnOrGetStartedClosesAndForgetsTheWindow) {
  controller.show();
  QPointer<StyledWindow> first = controller.window();
  WindowRender::settle(*first);
  QApplication::setActiveWindow(first);
  QTest::keyClick(first.data(), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(controller.window(), nullptr);
  // processEvents() does not deliver deferred deletions, so they are sent explicitly; only then
  // can the QPointer turn null.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(first.isNull()) << "a closed welcome window is let go";

  controller.show();
  QPointer<StyledWindow> second = controller.window();
  view().getStartedButton().click();
  EXPECT_EQ(controller.window(), nullptr);
  // Passes whether the window is already deleted or merely hidden, as deferred deletions are not
  // flushed this time.
  EXPECT_FALSE(second && second->isVisible());
}

TEST_F(WelcomeWindowTest, ShowingAgainReplacesTheReferenceButLeavesTheEarlierWindow) {
  controller.show();
  QPointer<StyledWindow> first = controller.window();
  controller.show();
  EXPECT_NE(controller.window(), first.data());
  ASSERT_FALSE(first.isNull());
  EXPECT_TRUE(first->isVisible());
  // The controller now refers to the second window, so the first has to be closed through the
  // test's own pointer.
  first->close();
}

} // namespace
