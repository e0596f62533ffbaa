// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program as a whole, wired as main() wires it, over the fake desktop: a wrong wiring
// between the shortcuts, the capture flows, delivery, the card and the tray fails here.
#include "app/Application.h"
#include "capture/CaptureCoordinator.h"
#include "fake/FakeDesktop.h"
#include "feedback/ThumbnailView.h"
#include "platform/KeyCodes.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Builds the real Application over fake desktop services, drives it with fake shortcuts, key
// presses and tray entries, and checks what reached the fakes. Each test calls start() first,
// since its checks expect the shortcuts and the tray to be in place. Time is virtual: queued work
// runs when a test advances fake.queue, so a check placed before that call sees the state before
// the work.
constexpr uint32_t controlShift = ShortcutModifiers::control | ShortcutModifiers::shift;

// The card on screen, if one is shown.
const ThumbnailView *shownCard() {
  for (QWidget *window : QApplication::topLevelWidgets()) {
    if (window->isVisible()) {
      // findChild looks through a window's descendants at any depth, but not at the window itself.
      // Hidden windows are passed over, so a card that exists without being shown does not count.
      if (const auto *card = window->findChild<ThumbnailView *>()) {
        return card;
      }
    }
  }
  return nullptr;
}

class ApplicationTest : public ::testing::Test {
protected:
  ApplicationTest() {
    fake.screens.add({0, 0, 1920, 1080}, 1, 1);
    fake.pointer.position = {400, 300};
    fake.screenCapture.content.displays = {{1}};
    fake.preferences.setBool(QStringLiteral("didLaunchBefore"), true);
    fake.preferences.setString(QStringLiteral("saveFolderPath"), QStringLiteral("/home/user/Shots"));
    // Built last, once the screens and preferences it starts from are in the fakes. The callback
    // only counts, so the test process outlives a quit.
    app = std::make_unique<Application>(fake.desktop, [this] { ++terminated; });
  }

  // Declared before app and so destroyed after it: the application goes while the services it was
  // built over still exist.
  FakeDesktop fake;
  int terminated = 0;
  std::unique_ptr<Application> app; // built over the stored preferences, as at a start
};

TEST_F(ApplicationTest, AShortcutCapturesTheScreenAndDeliversItEverywhere) {
  app->start();
  EXPECT_EQ(fake.statusItem.showCount, 1);
  ASSERT_EQ(fake.hotKeys.registered.size(), 6U);

  ASSERT_TRUE(fake.hotKeys.press(KeyCodes::digit3, controlShift));
  fake.queue.advance(3);
  ASSERT_EQ(fake.screenCapture.requests.size(), 1U);
  EXPECT_EQ(fake.screenCapture.requests[0].filter.kind, CaptureFilter::Kind::display);
  ASSERT_EQ(fake.workspace.writeOrder.size(), 1);
  EXPECT_TRUE(fake.workspace.writeOrder[0].startsWith(QStringLiteral("/home/user/Shots/Vistel ")))
      << fake.workspace.writeOrder[0].toStdString();
  EXPECT_EQ(fake.clipboard.writes, 1);
  EXPECT_EQ(fake.sound.shutters, 1);
  EXPECT_NE(shownCard(), nullptr);

  // The capture is in the tray's Recent list.
  const std::vector<MenuEntry> menu = fake.statusItem.open();
  // An ASSERT, because the lines below index entry 5 and would read past the end of a shorter
  // menu.
  ASSERT_GE(menu.size(), 6U);
  ASSERT_TRUE(menu[5].hasSubmenu);
  EXPECT_TRUE(menu[5].submenu.at(0).enabled);
}

TEST_F(ApplicationTest, TheAreaShortcutOpensTheOverlayAndEscapeClosesItWithoutACapture) {
  app->start();
  ASSERT_TRUE(fake.hotKeys.press(KeyCodes::digit4, controlShift));
  fake.queue.advance(1);
  ASSERT_NE(app->coordinator().session(), nullptr);
  fake.eventMonitor.keyDown(KeyCodes::escape);
  fake.queue.advance(1);
  EXPECT_EQ(app->coordinator().session(), nullptr);
  EXPECT_TRUE(fake.screenCapture.requests.empty());
  EXPECT_TRUE(fake.workspace.writeOrder.isEmpty());
}

TEST_F(ApplicationTest, TheFirstSelectionIsMadeReadySoonAfterStart) {
  app->start();
  // Stops 0.01 s short of the delay; the second advance lands on it, so the moment is pinned from
  // both sides.
  fake.queue.advance(Application::selectionWarmUpDelay - 0.01);
  EXPECT_EQ(fake.screenSnapshot.prepared, 0) << "the tray and shortcuts come first";
  fake.queue.advance(0.01);
  EXPECT_EQ(fake.screenSnapshot.prepared, 1);
}

TEST_F(ApplicationTest, QuitInTheTrayMenuEndsTheProgram) {
  app->start();
  const std::vector<MenuEntry> menu = fake.statusItem.open();
  ASSERT_FALSE(menu.empty());
  ASSERT_EQ(menu.back().title, QStringLiteral("Quit Vistel"));
  menu.back().action();
  fake.queue.advance(1);
  EXPECT_EQ(terminated, 1);
}

} // namespace
