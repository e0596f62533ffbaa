// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The search window over the real index: captures on disk, their text from a fake reader.
#include "QtPrinters.h"
#include "WindowRender.h"
#include "app/AppDelegate.h"
#include "app/Application.h"
#include "app/DesktopServices.h"
#include "fake/FakeDesktop.h"
#include "history/CaptureIndexer.h"
#include "hotkeys/HotKeyManager.h"
#include "platform/KeyCodes.h"
#include "platform/linux/SqliteIndexDatabase.h"
#include "settings/Settings.h"
#include "windows/SearchResultList.h"
#include "windows/SearchThumbnail.h"
#include "windows/SearchView.h"
#include "windows/SearchWindowController.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// Runs the capture search against a real SQLite index in a temporary folder, while the desktop,
// the text reader and the main queue are fakes. The fixture writes three captures, starts the
// indexer and answers its reading requests until none is left, so a test begins with a filled
// index. A test then types into a search view and looks at the listed captures, the status line
// and what reached the fake workspace or clipboard. Searches and thumbnails are prepared off the
// main queue, so a helper first waits for the work and then turns the queue to deliver it. The
// tests after the fixture's own cover the column layout, the highlight boxes and the ways to open
// the window from the menu and by shortcut.
class SearchWindowTest : public ::testing::Test {
protected:
  SearchWindowTest()
      : hotKeys(fake.hotKeys), settings(fake.preferences, fake.loginItem, hotKeys, fake.eventMonitor, fake.sound),
        database(home.filePath(QStringLiteral("index.sqlite"))),
        indexer({fake.queue, fake.backgroundVision, fake.captureFiles, fake.workspace, database, fake.indexWork,
                 fake.folderWatch},
                settings, [] { return false; }) {
    // The fake home must point at the temporary folder before the indexer starts, or the captures
    // below would lie outside the home it is given.
    fake.workspace.home = home.path();
    QDir(home.path()).mkpath(QStringLiteral("Pictures/Vistel"));
    // Added from oldest to newest. Two of the captures share the word Invoice, which lets the
    // tests check the order of results and narrowing by a second word.
    addCapture("2024-03-04 at 09.00.00", {{"Invoice", QRect(100, 100, 200, 40)}, {"March", QRect(320, 100, 150, 40)}});
    addCapture("2024-03-05 at 09.00.00", {{"Error", QRect(50, 50, 120, 30)}, {"42", QRect(180, 50, 40, 30)}});
    addCapture("2024-03-06 at 09.00.00", {{"Invoice", QRect(600, 400, 200, 40)}, {"paid", QRect(820, 400, 100, 40)}});
    indexer.start();
    fake.queue.runPending();
    // Answers the reader's requests one at a time, turning the queue after each so that the
    // indexer can store the text and ask for more.
    while (fake.backgroundVision.pendingFileCount() > 0) {
      // The fake keeps answered requests in its list, with the open ones at the end. With three
      // files requested and two open, the index is 3 - 2 = 1, the oldest one still waiting.
      const QString path =
          fake.backgroundVision.files.at(fake.backgroundVision.files.size() - fake.backgroundVision.pendingFileCount());
      // A path without prepared text yields empty observations, so the loop still gets past it.
      fake.backgroundVision.finishFile(texts.value(path));
      fake.queue.runPending();
    }
  }

  // A capture has to exist in three places: as a picture on disk for thumbnails, in the fake file
  // listing for the indexer, and in the text table for the fake reader. The picture is plain
  // white, so any colour seen later in a thumbnail comes from the highlighting.
  void addCapture(const char *time, std::initializer_list<std::pair<const char *, QRect>> words) {
    const QString path = home.filePath(QStringLiteral("Pictures/Vistel/Vistel %1.png").arg(QString::fromLatin1(time)));
    QImage image(1000, 500, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.save(path);
    const qint64 captured = CaptureIndexer::captureTime(path, 0);
    fake.captureFiles.files.push_back({path, 1000, captured, captured});
    VisionObservations observations;
    QStringList line;
    for (const auto &[text, box] : words) {
      observations.words.push_back({QString::fromLatin1(text), box});
      line << QString::fromLatin1(text);
    }
    // The words are joined into a single line, which is the text the window later shows for the
    // capture, for example "Error 42".
    observations.textLines = {line.join(QLatin1Char(' '))};
    texts.insert(path, observations);
  }
  // Without a slash the index is -1, so the whole string is returned.
  QString name(const QString &path) { return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1); }
  QStringList shownNames(SearchView &view) {
    QStringList names;
    for (const QString &path : view.shownPaths()) {
      names << name(path);
    }
    return names;
  }
  // Keys are added to whatever the field already holds, so clear it first for a new query. The
  // wait comes before the queue is turned because the finished search delivers its result there;
  // the other way round, the view could still show the previous result.
  void type(SearchView &view, const QString &text) {
    QTest::keyClicks(&view.field(), text);
    view.waitForSearch();
    fake.queue.runPending();
  }
  // Waits in the same order as typing does, and reports whether the first row now has a picture.
  // It returns false when the row's thumbnail is still null.
  bool waitForThumbnail(SearchView &view) {
    view.waitForThumbnails();
    fake.queue.runPending();
    return !view.thumbnailOf(0).isNull();
  }

  // Declared first and so destroyed last: the database file lies in this folder and must be closed
  // before the folder is removed. The order also matters on construction, since the database path
  // is derived from it and the indexer refers to the settings and the database.
  QTemporaryDir home;
  FakeDesktop fake;
  HotKeyManager hotKeys;
  Settings settings;
  SqliteIndexDatabase database;
  CaptureIndexer indexer;
  QHash<QString, VisionObservations> texts;
};

TEST_F(SearchWindowTest, TypingShowsTheCapturesThatHoldTheWordsNewestFirstWithTheWordsMarked) {
  SearchView view({fake.queue, fake.workspace, fake.clipboard, fake.captureFiles}, indexer);
  view.show();
  // The beginning of a word is enough, and case does not matter: this finds both captures with
  // "Invoice".
  type(view, QStringLiteral("invo"));
  EXPECT_EQ(shownNames(view), QStringList({QStringLiteral("Vistel 2024-03-06 at 09.00.00.png"),
                                           QStringLiteral("Vistel 2024-03-04 at 09.00.00.png")}));
  ASSERT_TRUE(waitForThumbnail(view));
  const QImage first = view.thumbnailOf(0);
  // The word stood at 600,400 of 1000x500: in the thumbnail's scale, marked; elsewhere white.
  const double scale = static_cast<double>(first.width()) / 1000;
  // The newest capture has its word at 600,400 with a size of 200 by 40, so 700,420 is its centre.
  // The comparison point at 200,200 lies clear of both of that capture's words.
  const QColor marked = first.pixelColor(qRound(700 * scale), qRound(420 * scale));
  const QColor plain = first.pixelColor(qRound(200 * scale), qRound(200 * scale));
  // White has a blue value of 255, so a lower one shows that a colour was laid over the word.
  EXPECT_LT(marked.blue(), 200) << "the matching word is marked";
  EXPECT_EQ(plain, QColor(Qt::white));

  // The field now reads "invo paid", and a capture has to match both words; the older invoice
  // drops out.
  type(view, QStringLiteral(" paid"));
  EXPECT_EQ(shownNames(view), QStringList({QStringLiteral("Vistel 2024-03-06 at 09.00.00.png")}));
  view.field().clear();
  type(view, QStringLiteral("zebra"));
  EXPECT_TRUE(view.shownPaths().isEmpty());
  EXPECT_EQ(view.status().text(), QStringLiteral("No capture holds these words."));
}

TEST_F(SearchWindowTest, EnterOpensTheFirstAndTheSelectedOneCanBeCopiedShownAndRead) {
  SearchView view({fake.queue, fake.workspace, fake.clipboard, fake.captureFiles}, indexer);
  view.show();
  type(view, QStringLiteral("error"));
  // No row has been selected here, so Enter in the field has to fall back on the first result.
  QTest::keyClick(&view.field(), Qt::Key_Return);
  ASSERT_EQ(fake.workspace.opened.size(), 1U);
  EXPECT_EQ(name(fake.workspace.opened[0].toLocalFile()), QStringLiteral("Vistel 2024-03-05 at 09.00.00.png"));
  EXPECT_EQ(view.text().toPlainText(), QStringLiteral("Error 42"));
  view.copyCurrent();
  ASSERT_EQ(fake.clipboard.data.size(), 1U);
  EXPECT_EQ(fake.clipboard.data[0].first, QStringLiteral("image/png"));
  view.revealCurrent();
  ASSERT_EQ(fake.workspace.revealed.size(), 1);
  EXPECT_EQ(name(fake.workspace.revealed[0]), QStringLiteral("Vistel 2024-03-05 at 09.00.00.png"));
  // Asks the model for the data a drag of the first row would carry. The caller owns the returned
  // object, hence the smart pointer.
  const std::unique_ptr<QMimeData> drag(view.results().model()->mimeData({view.results().model()->index(0, 0)}));
  ASSERT_TRUE(drag);
  ASSERT_EQ(drag->urls().size(), 1);
  EXPECT_EQ(name(drag->urls()[0].toLocalFile()), QStringLiteral("Vistel 2024-03-05 at 09.00.00.png"));
}

TEST_F(SearchWindowTest, TheFirstIndexingShowsItsProgress) {
  EXPECT_EQ(SearchView::progressText(120, 500), QStringLiteral("Reading captures for search: 120 of 500"));
  // Added after the fixture has finished indexing, so this is the one capture still unread. The
  // three already indexed are not part of the progress, and as the reader's answer is held back
  // the count stays at 0 of 1.
  addCapture("2024-03-07 at 09.00.00", {{"late", QRect(0, 0, 10, 10)}});
  SearchView view({fake.queue, fake.workspace, fake.clipboard, fake.captureFiles}, indexer);
  view.show(); // compares the folder again
  fake.queue.runPending();
  EXPECT_EQ(view.status().text(), SearchView::progressText(0, 1));
}

// The window as the tray menu opens it the first time after a start: its thumbnails fill
// their cells, carry the date, and a click selects the capture.
TEST_F(SearchWindowTest, TheFirstOpeningShowsFullThumbnailsWithDatesThatCanBeClicked) {
  SearchWindowController controller(DesktopServices::windows(fake.desktop), fake.queue, fake.captureFiles, indexer);
  controller.show();
  SearchView &view = *controller.view();
  type(view, QStringLiteral("invo"));
  // The list is laid out before the thumbnails are read, as on a first opening.
  QApplication::processEvents();
  ASSERT_TRUE(waitForThumbnail(view));
  QApplication::processEvents();
  SearchResultList &list = view.results();
  // The picture (1000 × 500) fits the thumbnail's width; its date lies below it.
  const QRect cell = list.visualItemRect(list.item(0));
  // A picture twice as wide as high takes up half the icon width in height, and the date needs one
  // more line of text below it. A lower cell would cut one of them off.
  EXPECT_GE(cell.height(), list.iconSize().width() / 2 + list.fontMetrics().height()) << "thumbnail cut to a strip";
  EXPECT_GE(cell.width(), list.iconSize().width());
  // Centred in its cell of the grid, not placed for the text alone.
  EXPECT_LE(std::abs(cell.center().x() - list.gridSize().width() / 2), 2) << cell.x();
  EXPECT_FALSE(list.item(0)->text().isEmpty());
  // Item rectangles are in viewport coordinates, so the click goes to the viewport and not to the
  // list itself. The single click both selects the row and opens the capture.
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cell.center());
  EXPECT_EQ(list.currentRow(), 0);
  ASSERT_EQ(fake.workspace.opened.size(), 1U);
  // The columns share the whole width of the list.
  const SearchResultList::Layout layout = list.currentLayout();
  EXPECT_GE(layout.columns, 3);
  // Dividing the width evenly can lose less than a pixel per column, which the column count makes
  // up for; the rest is extra tolerance.
  EXPECT_GE(layout.columns * layout.grid.width(), list.viewport()->width() - layout.columns - 20);
  WindowRender::save(WindowRender::render(*controller.window()), QStringLiteral("search-first-opening"));
}

TEST_F(SearchWindowTest, ItCountsTheMatchesOffersAnnotateAndEscapeClosesIt) {
  SearchWindowController controller(DesktopServices::windows(fake.desktop), fake.queue, fake.captureFiles, indexer);
  QStringList annotated;
  controller.onAnnotate = [&](const QString &path) { annotated << name(path); };
  controller.show();
  SearchView &view = *controller.view();
  type(view, QStringLiteral("invoice"));
  EXPECT_EQ(view.status().text(), QStringLiteral("2 captures match."));
  // Row 1 is the older of the two matches, so annotating has to follow the selection and not take
  // the first row.
  view.results().setCurrentRow(1);
  view.annotateCurrent();
  EXPECT_EQ(annotated, QStringList({QStringLiteral("Vistel 2024-03-04 at 09.00.00.png")}));
  // The first number is the total of matches and the second how many are listed; the second is
  // mentioned here because it is smaller.
  EXPECT_EQ(SearchView::countText(345, 100), QStringLiteral("345 captures match; the newest 100 are shown."));
  EXPECT_EQ(SearchView::countText(1, 1), QStringLiteral("1 capture matches."));
  // The key goes to the search field, which must not swallow it. The window is hidden but the
  // controller still holds it.
  QTest::keyClick(&view.field(), Qt::Key_Escape);
  EXPECT_FALSE(controller.window()->isVisible());
}

TEST_F(SearchWindowTest, ADeletedCaptureIsNotListed) {
  SearchView view({fake.queue, fake.workspace, fake.clipboard, fake.captureFiles}, indexer);
  view.show();
  // The path is copied before the entry is removed, as the reference into the list would not
  // outlive it. The last entry is the newest capture, one of the two that hold the word.
  const QString deleted = fake.captureFiles.files.back().path;
  QFile::remove(deleted);
  // The file disappears from the disk and from the listing, but the queue is not turned before the
  // search is typed. The count in the status line has to leave the capture out as well.
  fake.captureFiles.files.pop_back();
  type(view, QStringLiteral("invoice"));
  EXPECT_EQ(shownNames(view), QStringList({QStringLiteral("Vistel 2024-03-04 at 09.00.00.png")}));
  EXPECT_EQ(view.status().text(), QStringLiteral("1 capture matches."));
}

// The status line tells "nothing matches" from "cannot search", and says indexing is off
// only when it is.
TEST_F(SearchWindowTest, ItSaysWhyItCannotSearchAndOnlyThenThatIndexingIsOff) {
  using Outcome = SearchResults::Outcome;
  // The expected status text for each search outcome, with the number of times the index must be
  // opened again.
  const struct {
    const char *status;
    Outcome outcome;
    int reopened; // the indexer opens the index again to repair it
  } cases[] = {
      {"No capture holds these words.", Outcome::found, 0},
      {"Another program holds the index locked. Try again in a moment.", Outcome::busy, 0},
      {"The index is damaged. Vistel repairs it; search again in a moment.", Outcome::damaged, 1},
      {"The index cannot be searched: file is not a database", Outcome::failed, 0},
  };
  // No capture to read: the status line holds only what a search says.
  const std::vector<IndexedFile> files = std::exchange(fake.captureFiles.files, {});
  // Each case gets its own fake database and indexer, so the open and reader counts start afresh.
  for (const auto &c : cases) {
    FakeIndexDatabase faked;
    faked.state->searchAnswer.outcome = c.outcome;
    // Set for all outcomes, though the text appears in the status line of the failed case alone.
    faked.state->searchAnswer.problem = QStringLiteral("file is not a database");
    CaptureIndexer other(
        {fake.queue, fake.backgroundVision, fake.captureFiles, fake.workspace, faked, fake.indexWork, fake.folderWatch},
        settings, [] { return false; });
    other.start();
    fake.queue.runPending();
    // Taken after the start, so the difference below counts just the openings that the search
    // brings about.
    const int opened = faked.opened;
    SearchView view({fake.queue, fake.workspace, fake.clipboard, fake.captureFiles}, other);
    type(view, QStringLiteral("zebra"));
    EXPECT_EQ(view.status().text(), QString::fromUtf8(c.status));
    // Turned once more so that work queued by the search's answer, such as a repair, has run
    // before the openings are counted.
    fake.queue.runPending();
    EXPECT_GT(faked.readers, 0) << "the search reads through a connection of its own";
    EXPECT_EQ(faked.opened - opened, c.reopened);
  }
  // Restores the listing, then searches the fixture's filled index with indexing switched off.
  // "invoice" would otherwise match, so the message has to come from the setting.
  fake.captureFiles.files = files;
  SearchView view({fake.queue, fake.workspace, fake.clipboard, fake.captureFiles}, indexer);
  settings.setIndexCaptures(false);
  type(view, QStringLiteral("invoice"));
  EXPECT_EQ(view.status().text(), QStringLiteral("Finding captures by their text is off (Settings, General)."));
}

TEST(SearchResultList, ColumnsShareTheWidth) {
  const struct {
    int width;
    int columns;
  } cases[] = {{100, 1}, {240, 1}, {480, 2}, {705, 3}, {1000, 4}};
  // The count is the number of columns that fit, with at least one even in a very narrow list. A
  // width of 705 still takes three columns of 235 each, while 480 takes two of 240.
  for (const auto &c : cases) {
    const SearchResultList::Layout layout = SearchResultList::layoutFor(c.width);
    EXPECT_EQ(layout.columns, c.columns) << c.width;
    EXPECT_LE(layout.columns * layout.grid.width(), c.width) << c.width;
    // Together with the check above, this pins the column width to the list width divided by the
    // columns, rounded down: what is left over must be less than one pixel per column.
    EXPECT_GT((layout.columns) * layout.grid.width(), c.width - layout.columns) << c.width;
    EXPECT_LT(layout.icon.width(), layout.grid.width()) << c.width;
  }
}

TEST(SearchThumbnail, MarksOnlyTheWordsTheQueryLooksForScaledToTheThumbnail) {
  const std::vector<RecognizedWord> words{{QStringLiteral("Total"), QRect(100, 200, 50, 20)},
                                          {QStringLiteral("due"), QRect(160, 200, 30, 20)}};
  // The thumbnail is a tenth of the picture, so the box of "Total" shrinks to 10,20 with a size of
  // 5 by 2. One pixel of margin on each side makes it 9,19 with 7 by 4. "due" does not match "tot"
  // and gets no box.
  const auto boxes = SearchThumbnail::highlightBoxes(QSize(100, 50), QSize(1000, 500), words,
                                                     CaptureQuery::parse(QStringLiteral("tot")));
  ASSERT_EQ(boxes.size(), 1U);
  EXPECT_EQ(boxes[0], QRectF(9, 19, 7, 4));
}

TEST(SearchMenu, SearchCapturesFollowsTheTwoActionsOfMoreAfterASeparator) {
  FakeDesktop fake;
  Application application(fake.desktop, [] {});
  const std::vector<MenuEntry> entries = application.delegate().menuEntries();
  // Asserted and not merely expected, because the lines below index into the submenu.
  ASSERT_EQ(entries[4].submenu.size(), 4U);
  EXPECT_EQ(entries[4].submenu[0].title, QStringLiteral("Repeat Last Area"));
  EXPECT_EQ(entries[4].submenu[1].title, QStringLiteral("Delayed Screenshot (3s)"));
  EXPECT_TRUE(entries[4].submenu[2].isSeparator());
  EXPECT_EQ(entries[4].submenu[3].title, QStringLiteral("Search Captures…"));
  EXPECT_EQ(entries[4].submenu[3].symbol, QStringLiteral("magnifyingglass"));
  // Runs the entry's action directly, as choosing it in the menu would.
  entries[4].submenu[3].action();
  ASSERT_NE(application.searchWindow().window(), nullptr);
  EXPECT_TRUE(application.searchWindow().window()->isVisible());
  // The same search can be asked for by a named request, which is answered with a default reply.
  EXPECT_EQ(application.delegate().handleRequest({QStringLiteral("search"), {}}), RunningInstances::Reply());
}

TEST(SearchMenu, ItsOwnShortcutOpensTheSearchWindow) {
  FakeDesktop fake;
  Application application(fake.desktop, [] {});
  application.start();
  const uint32_t ctrlShift = ShortcutModifiers::control | ShortcutModifiers::shift;
  // Assigned after the application has started, so the new shortcut has to take effect without a
  // restart.
  application.settings().assign(KeyCombo{3, ctrlShift, "F"}, HotKeyAction::search);
  // Fetched after the assignment, because the entries are a copy that would not pick up a later
  // shortcut.
  const std::vector<MenuEntry> entries = application.delegate().menuEntries();
  EXPECT_EQ(entries[4].submenu[3].keyEquivalent, QStringLiteral("f")) << "the menu shows the key";
  // The key code and modifiers are the ones assigned above; the press reports whether a registered
  // shortcut took it. The queue is turned afterwards so that the resulting action has run before
  // the window is checked.
  ASSERT_TRUE(fake.hotKeys.press(3, ctrlShift));
  fake.queue.runPending();
  ASSERT_NE(application.searchWindow().window(), nullptr);
  EXPECT_TRUE(application.searchWindow().window()->isVisible());
  EXPECT_TRUE(fake.screenCapture.requests.empty()) << "no capture starts";
}

} // namespace
