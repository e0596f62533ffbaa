// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "history/CaptureHistory.h"
#include "app/DesktopServices.h"
#include "fake/FakeDesktop.h"
#include "feedback/FeedbackPanel.h"
#include "feedback/HUD.h"
#include "feedback/ToastView.h"
#include "history/RecentMenu.h"
#include "platform/MenuEntry.h"
#include "platform/ModifierFlags.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Checks the list of recent captures and the menu built from it. CaptureHistory::add() turns a
// file address, picture and date into an item with a size text and a thumbnail, newest first.
// RecentMenu::recentMenuItem() turns those items into menu entries whose actions read the file
// again, write to the clipboard, open the file or clear the list, and the HUD reports the outcome
// of copying. The menu is a snapshot, so it has to be built again to show a changed list. This
// helper supplies solid-colour pictures, which make a single pixel enough to tell them apart.
QImage capture(int width, int height, QColor color = Qt::darkGreen) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(color);
  return image;
}

// When the n-th capture of a test was made.
QDateTime at(int n) {
  // The number is used as the seconds, so it must stay between 0 and 59 for a valid time.
  return {QDate(2024, 3, 5), QTime(14, 7, n)};
}

// These files need not exist, since adding and listing do not read them. Tests that copy or open
// use a real temporary folder.
QUrl fileAt(int n) {
  return QUrl::fromLocalFile(QStringLiteral("/home/user/Pictures/Vistel %1.png").arg(n));
}

TEST(CaptureHistory, KeepsTheEightNewestWithoutMergingRepeats) {
  CaptureHistory history;
  // Nine captures go into a list of eight, so number 1 falls off the end.
  for (int n = 1; n <= 9; ++n) {
    history.add(fileAt(n), capture(100 + n, 50), at(n));
  }
  ASSERT_EQ(history.items().size(), 8u);
  EXPECT_EQ(history.items().front().url, fileAt(9));
  EXPECT_EQ(history.items().back().url, fileAt(2)) << "the first capture aged out";
  // The text comes from the picture passed to add(): the ninth is 100 + 9 pixels wide.
  EXPECT_EQ(history.items().front().size, QStringLiteral("109 \u00D7 50"));

  history.add(fileAt(9), capture(10, 10), at(10));
  EXPECT_EQ(history.items()[0].url, fileAt(9));
  EXPECT_EQ(history.items()[1].url, fileAt(9)) << "the same file twice is listed twice";
  EXPECT_EQ(history.items()[0].date, at(10));
  EXPECT_EQ(history.items()[1].date, at(9));
}

TEST(CaptureHistory, ThumbnailsAre28HighAnd18To64Wide) {
  struct Case {
    QSize capture;
    double width;
  };
  // The width is the height times the aspect ratio, held between 18 and 64. 4000 by 200 would give
  // 560 and becomes 64; 200 by 4000 would give 1.4 and becomes 18; 1920 by 1080 gives about 49.78.
  // A height of zero has no ratio and takes the widest value.
  for (const Case &c : {Case{{4000, 200}, 64}, Case{{200, 4000}, 18}, Case{{1, 1}, 28},
                        Case{{1920, 1080}, 28 * 16.0 / 9}, Case{{100, 0}, 64}}) {
    SCOPED_TRACE(testing::Message() << c.capture.width() << "x" << c.capture.height());
    EXPECT_DOUBLE_EQ(CaptureHistory::thumbnailWidth(c.capture, 28), c.width);
    // An empty size has no picture to draw, so only its width is checked.
    if (!c.capture.isEmpty()) {
      const QImage thumbnail = CaptureHistory::thumbnail(capture(c.capture.width(), c.capture.height()), 28);
      EXPECT_EQ(thumbnail.height(), 28);
      // Pixels are whole, so 49.78 becomes 50.
      EXPECT_EQ(thumbnail.width(), std::lround(c.width));
      // Rounded corners are clear; the middle shows the capture, stretched to fill.
      EXPECT_EQ(qAlpha(thumbnail.pixel(0, 0)), 0);
      EXPECT_EQ(QColor(thumbnail.pixel(thumbnail.width() / 2, 14)), QColor(Qt::darkGreen));
    }
  }
  CaptureHistory history;
  history.add(fileAt(1), capture(4000, 200), at(1));
  // Compared in device-independent units, so the check holds even if the stored picture has more
  // pixels for a dense screen.
  EXPECT_EQ(history.items().front().thumbnail.deviceIndependentSize(), QSizeF(64, 28));
}

struct RecentMenuTest : ::testing::Test {
  // Objects released with deleteLater() go only when their deferred-delete events are handled, and
  // the tests run no event loop of their own. A destructor body runs before the members are
  // destroyed, so this happens while the HUD still exists.
  ~RecentMenuTest() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  // Symbol and text joined by a space, or an empty string when no toast is showing, so that one
  // comparison covers both.
  QString toast() const {
    const auto *view = hud.panel() ? qobject_cast<const ToastView *>(hud.panel()->content()) : nullptr;
    return view ? view->symbol() + QStringLiteral(" ") + view->text() : QString();
  }
  static QStringList titles(const std::vector<MenuEntry> &entries) {
    QStringList list;
    for (const MenuEntry &entry : entries) {
      list << (entry.isSeparator() ? QStringLiteral("---") : entry.title);
    }
    return list;
  }

  FakeDesktop fake;
  HUD hud{DesktopServices::hud(fake.desktop)};
  CaptureHistory history;
  // Declared last because it takes the four objects before it, and therefore destroyed first.
  RecentMenu menu{history, fake.clipboard, fake.workspace, hud};
};

TEST_F(RecentMenuTest, EmptyListShowsOnlyADisabledPlaceholder) {
  const MenuEntry recent = menu.recentMenuItem();
  EXPECT_EQ(recent.title, QStringLiteral("Recent"));
  EXPECT_EQ(recent.symbol, QStringLiteral("clock.arrow.circlepath"));
  EXPECT_TRUE(recent.hasSubmenu);
  // The parent entry only opens its submenu and has nothing to run itself.
  EXPECT_FALSE(recent.action);
  ASSERT_EQ(recent.submenu.size(), 1u);
  EXPECT_EQ(recent.submenu[0].title, QStringLiteral("No captures yet"));
  EXPECT_FALSE(recent.submenu[0].enabled);
  EXPECT_FALSE(recent.submenu[0].action);
}

TEST_F(RecentMenuTest, ListsEachCaptureAsCopyWithAnAltOpenAlternate) {
  for (int n = 1; n <= 9; ++n) {
    history.add(fileAt(n), capture(2880, 1800), at(n));
  }
  const MenuEntry recent = menu.recentMenuItem();
  // Eight captures give two entries each, at 0 to 15. A separator follows at 16, the hint at 17
  // and Clear Recent at 18.
  ASSERT_EQ(recent.submenu.size(), 8u * 2 + 3);
  // The dots accept any separator and the open middle accepts a suffix, so the time may follow the
  // locale.
  const QRegularExpression title(QStringLiteral("^\\d{1,2}.\\d{2}.\\d{2}.*  \u00B7  2880 \u00D7 1800$"));
  for (size_t i = 0; i < 8; ++i) {
    const MenuEntry &copy = recent.submenu[2 * i];
    const MenuEntry &open = recent.submenu[2 * i + 1];
    SCOPED_TRACE(copy.title.toStdString());
    EXPECT_TRUE(title.match(copy.title).hasMatch());
    // Even positions copy and odd ones open. The list is newest first, so i = 0 is capture 9 and i
    // = 7 is capture 2.
    EXPECT_EQ(copy.representedObject.toUrl(), fileAt(9 - int(i)));
    EXPECT_FALSE(copy.isAlternate);
    EXPECT_TRUE(copy.enabled);
    // 2880 by 1800 has a ratio of 1.6, which gives 44.8. The tolerance allows for rounding to
    // whole pixels.
    EXPECT_NEAR(copy.image.deviceIndependentSize().width(), 28 * 1.6, 0.5);
    EXPECT_EQ(copy.image.deviceIndependentSize().height(), 28);
    EXPECT_EQ(open.title, QStringLiteral("Open  ") + copy.title);
    EXPECT_TRUE(open.isAlternate);
    EXPECT_EQ(open.keyEquivalentModifiers, ModifierFlags::option);
    EXPECT_EQ(open.representedObject, copy.representedObject);
    EXPECT_EQ(open.image, copy.image);
  }
  EXPECT_EQ(titles({recent.submenu.end() - 3, recent.submenu.end()}),
            (QStringList{"---", QStringLiteral("Click to copy \u00B7 Alt-click to open"), "Clear Recent"}));
  // The hint is there only to be read, so it cannot be chosen.
  EXPECT_FALSE(recent.submenu[17].enabled);
  EXPECT_TRUE(recent.submenu[18].enabled);

  // Rendered with Alt held the open entries stand in for the copy entries, otherwise the copies show.
  const std::vector<MenuEntry> plain = entriesShownWith(recent.submenu, 0);
  const std::vector<MenuEntry> withAlt =
      entriesShownWith(recent.submenu, ModifierFlags::option | ModifierFlags::capsLock);
  // One entry of each of the eight pairs, plus the three at the end.
  ASSERT_EQ(plain.size(), 11u);
  ASSERT_EQ(withAlt.size(), 11u);
  EXPECT_FALSE(plain[0].title.startsWith(QStringLiteral("Open")));
  EXPECT_TRUE(withAlt[0].title.startsWith(QStringLiteral("Open  ")));
  // The last three entries have no alternate and look the same whatever is held.
  EXPECT_EQ(titles(plain).mid(8), titles(withAlt).mid(8));
  // Caps Lock was ignored above, but Shift is a real modifier, so Alt with Shift does not match
  // and the copy entries stay.
  EXPECT_FALSE(entriesShownWith(recent.submenu, ModifierFlags::option | ModifierFlags::shift)[0].title.startsWith(
      QStringLiteral("Open")))
      << "only Alt alone";

  recent.submenu[18].action();
  EXPECT_TRUE(history.items().empty());
  // The menu is built afresh here, because the entries in recent still describe the list as it
  // was.
  EXPECT_EQ(titles(menu.recentMenuItem().submenu), QStringList{"No captures yet"});
}

TEST_F(RecentMenuTest, ChoosingAnEntryCopiesOrOpensItsFile) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("Vistel 2024-03-05 at 14.07.09.png"));
  ASSERT_TRUE(capture(64, 32, Qt::red).save(path));
  // The history is given a green picture while the file is red. The red pixel found on the
  // clipboard below therefore comes from the file and not from the stored thumbnail.
  history.add(QUrl::fromLocalFile(path), capture(64, 32), at(1));
  const MenuEntry recent = menu.recentMenuItem();

  recent.submenu[0].action();
  EXPECT_EQ(fake.clipboard.image.size(), QSize(64, 32));
  EXPECT_EQ(QColor(fake.clipboard.image.pixel(3, 3)), QColor(Qt::red));
  EXPECT_EQ(toast(), QStringLiteral("checkmark.circle.fill Copied to clipboard"));
  // The due time equals the toast's length because the test has not advanced the clock.
  EXPECT_EQ(hud.dismissDue(), 2.5);

  recent.submenu[1].action();
  ASSERT_EQ(fake.workspace.opened.size(), 1u);
  EXPECT_EQ(fake.workspace.opened[0], QUrl::fromLocalFile(path));
}

TEST_F(RecentMenuTest, AVanishedFileSaysSoAndStaysListed) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("gone.png"));
  ASSERT_TRUE(capture(8, 8).save(path));
  // Named like a picture but holding plain text, so the file exists and still cannot be decoded.
  const QString notAnImage = folder.filePath(QStringLiteral("notes.png"));
  QFile text(notAnImage);
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("not an image");
  text.close();
  history.add(QUrl::fromLocalFile(path), capture(8, 8), at(1));
  const MenuEntry recent = menu.recentMenuItem();
  // Removed only after the menu was built, as when a file disappears while the menu is open.
  QFile::remove(path);

  // Four ways to have no picture: a deleted file, one that cannot be decoded, no value at all, and
  // a value that is not a file address. All must end in the same toast.
  for (const QVariant &object : {recent.submenu[0].representedObject, QVariant(QUrl::fromLocalFile(notAnImage)),
                                 QVariant(), QVariant(QStringLiteral("not a url"))}) {
    SCOPED_TRACE(object.toString().toStdString());
    // Clears the toast of the previous round, which would otherwise satisfy the check below.
    hud.dismiss();
    menu.copyRecent(object);
    EXPECT_EQ(toast(), QStringLiteral("exclamationmark.circle That file is gone"));
    EXPECT_EQ(fake.clipboard.writes, 0);
  }
  // A failed copy does not remove the entry.
  EXPECT_EQ(history.items().size(), 1u);

  hud.dismiss();
  // Unlike copying, opening without an address is silently ignored.
  menu.openRecent(QVariant());
  EXPECT_TRUE(fake.workspace.opened.empty());
  EXPECT_EQ(hud.panel(), nullptr) << "opening shows no toast";
}

} // namespace
