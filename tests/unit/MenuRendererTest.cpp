// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The tray's drawing of menu entries into Qt menus: shortcut texts, icons, and alternates
// that switch with the modifier keys while the menu is open.
#include "platform/qt/MenuRenderer.h"

#include "platform/ModifierFlags.h"
#include "platform/qt/QtShortcutWords.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <gtest/gtest.h>

namespace {

constexpr uint64_t ctrlShift = ModifierFlags::control | ModifierFlags::shift;

TEST(MenuRendererTest, ShortcutTexts) {
  // Option is drawn as Alt, command as Meta and control as Ctrl. A space is spelled out as a word,
  // and without a key there is no shortcut, whatever the modifiers.
  EXPECT_EQ(MenuRenderer::shortcut(QStringLiteral(" "), ModifierFlags::option).toString(), QStringLiteral("Alt+Space"));
  EXPECT_EQ(MenuRenderer::shortcut(QStringLiteral(","), ModifierFlags::command).toString(), QStringLiteral("Meta+,"));
  EXPECT_EQ(MenuRenderer::shortcut(QStringLiteral("4"), ctrlShift).toString(), QStringLiteral("Ctrl+Shift+4"));
  EXPECT_TRUE(MenuRenderer::shortcut(QString(), ctrlShift).isEmpty());
}

// What the menu shows beside an item: the logo key named as the desktop names it, the rest
// as Qt writes them on Linux, in Qt's order.
TEST(MenuRendererTest, TheKeyHintsNameTheLogoKeyAsTheDesktopDoes) {
  const struct { // NOLINT(clang-analyzer-optin.performance.Padding): read as a table
    const char *key;
    uint64_t modifiers;
    LogoKeyName logoKey;
    const char *shown;
  } cases[] = {
      {",", ModifierFlags::control, LogoKeyName::super, "Ctrl+,"},
      {"q", ModifierFlags::control, LogoKeyName::meta, "Ctrl+Q"},
      {"4", ctrlShift | ModifierFlags::command, LogoKeyName::super, "Super+Ctrl+Shift+4"},
      {"4", ModifierFlags::command | ModifierFlags::option, LogoKeyName::meta, "Meta+Alt+4"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.shown);
    const QtShortcutWords words(c.logoKey);
    const QKeySequence shortcut = MenuRenderer::shortcut(QString::fromLatin1(c.key), c.modifiers);
    EXPECT_EQ(shortcut.toString(QKeySequence::NativeText), QString::fromLatin1(c.shown));
  }
  EXPECT_EQ(MenuRenderer::shortcut(QStringLiteral("4"), ModifierFlags::command).toString(QKeySequence::NativeText),
            QStringLiteral("Meta+4"))
      << "Qt's own words return with the desktop's gone";
}

TEST(MenuRendererTest, EntriesBecomeItemsWithTheirIconsShortcutsAndSubmenus) {
  int chosen = 0;
  MenuEntry capture;
  capture.title = QStringLiteral("Capture & Copy");
  capture.symbol = QStringLiteral("camera");
  capture.keyEquivalent = QStringLiteral("4");
  capture.keyEquivalentModifiers = ctrlShift;
  // Captures the counter by reference, so `chosen` has to outlive the menu's actions.
  capture.action = [&] { ++chosen; };
  MenuEntry more;
  more.title = QStringLiteral("More");
  more.hasSubmenu = true;
  MenuEntry off;
  off.title = QStringLiteral("Nothing");
  off.enabled = false;
  more.submenu.push_back(off);

  // Records each symbol asked for: the entries without one must not reach the function, so a
  // single name is expected.
  QStringList drawn;
  const StatusItem::SymbolIcon symbols = [&](const QString &name) {
    drawn << name;
    // Real pixels, because an icon made from an empty pixmap would be null and fail the check
    // below.
    QPixmap pixels(16, 16);
    pixels.fill(Qt::black);
    return QIcon(pixels);
  };
  QMenu menu;
  MenuRenderer::fill(menu, {capture, MenuEntry::separator(), more}, symbols);
  const QList<QAction *> actions = menu.actions();
  ASSERT_EQ(actions.size(), 3);
  // Qt takes a single & as the mark of a mnemonic and shows && as one, so the title's own has to
  // be doubled.
  EXPECT_EQ(actions[0]->text(), QStringLiteral("Capture && Copy")) << "no mnemonic";
  EXPECT_EQ(actions[0]->shortcut().toString(), QStringLiteral("Ctrl+Shift+4"));
  EXPECT_FALSE(actions[0]->icon().isNull());
  EXPECT_EQ(drawn, QStringList{QStringLiteral("camera")});
  EXPECT_TRUE(actions[1]->isSeparator());
  ASSERT_NE(actions[2]->menu(), nullptr);
  EXPECT_FALSE(actions[2]->menu()->actions().at(0)->isEnabled());
  // Runs the entry's action without opening the menu.
  actions[0]->trigger();
  EXPECT_EQ(chosen, 1);
}

TEST(MenuRendererTest, AlternatesSwitchWhileTheMenuIsOpen) {
  MenuEntry copyEntry;
  copyEntry.title = QStringLiteral("10:00  ·  40×20");
  MenuEntry openEntry;
  openEntry.title = QStringLiteral("Open  10:00  ·  40×20");
  // An alternate shares the row of the entry before it and replaces it while exactly its modifiers
  // are held.
  openEntry.isAlternate = true;
  openEntry.keyEquivalentModifiers = ModifierFlags::option;
  // Stands in for the keyboard's state. The menu reads it through the lambda below, so each step
  // sets it before sending the matching key event, and the two agree.
  uint64_t held = 0;
  QMenu recentMenu;
  MenuRenderer::fill(recentMenu, {copyEntry, openEntry}, {}, [&] { return held; });
  QMenu *recent = &recentMenu;
  const QList<QAction *> actions = recent->actions();
  ASSERT_EQ(actions.size(), 2);
  QAction *copy = actions[0];
  QAction *open = actions[1];
  // Gives the copy form if both are visible, so the checks also look at each action's own
  // visibility.
  const auto visibleTitle = [&] { return copy->isVisible() ? copy->text() : open->text(); };

  recent->popup(QPoint(0, 0));
  ASSERT_TRUE(recent->isVisible());
  EXPECT_TRUE(copy->isVisible());
  EXPECT_FALSE(open->isVisible());
  // Highlights the row, so that the switch has to carry the highlight over to the form that takes
  // its place.
  recent->setActiveAction(copy);

  // Alt goes down with the menu open: the open form stands in, on the same row.
  held = ModifierFlags::option;
  QKeyEvent altDown(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
  // sendEvent delivers before it returns, so the result can be checked at once.
  QApplication::sendEvent(recent, &altDown);
  EXPECT_TRUE(visibleTitle().startsWith(QStringLiteral("Open  ")));
  EXPECT_FALSE(copy->isVisible());
  EXPECT_EQ(recent->activeAction(), open);
  EXPECT_TRUE(recent->isVisible()) << "Alt does not close the menu";

  // And up again: the copy form is back.
  held = 0;
  QKeyEvent altUp(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
  QApplication::sendEvent(recent, &altUp);
  EXPECT_FALSE(visibleTitle().startsWith(QStringLiteral("Open")));
  EXPECT_EQ(recent->activeAction(), copy);

  // Alt with Shift is not the alternate's combination.
  held = ModifierFlags::option | ModifierFlags::shift;
  // Alt is still held, but the match is exact: an extra Shift brings the plain entry, not the
  // alternate.
  QKeyEvent shiftDown(QEvent::KeyPress, Qt::Key_Shift, Qt::AltModifier | Qt::ShiftModifier);
  QApplication::sendEvent(recent, &shiftDown);
  EXPECT_TRUE(copy->isVisible());
  recent->hide();

  // A menu opened with Alt already held shows the open forms from the start.
  held = ModifierFlags::option;
  // No key event follows this time, so the menu has to read the modifiers as it opens.
  recent->popup(QPoint(0, 0));
  EXPECT_TRUE(open->isVisible());
  EXPECT_FALSE(copy->isVisible());
  recent->hide();
}

} // namespace
