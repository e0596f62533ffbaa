// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FeedbackTestSupport.h"

#include "feedback/ThumbButton.h"

#include <QGraphicsDropShadowEffect>
#include <QMimeData>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <functional>

namespace {

using PeekTest = FeedbackFixture;

// The card states of the peek, each seen through the container: where the card is
// going, which part reports the pointer (the visible part after the last completed
// move), and whether it bobs.
enum class State { slidingIn, peeking, opening, open, closing, slidingOut };

// The switch has no default, so a compiler with switch warnings on reports a state that was added
// but not named here.
const char *name(State state) {
  switch (state) {
  case State::slidingIn:
    return "sliding in";
  case State::peeking:
    return "peeking";
  case State::opening:
    return "opening";
  case State::open:
    return "open";
  case State::closing:
    return "closing";
  case State::slidingOut:
    return "sliding out";
  }
  return "?";
}

// One step of a script. The time is absolute, in seconds of the fake queue, and the state and due
// time are those expected right after act has run. An empty act means that only the clock moves;
// an empty due means that no dismissal is scheduled.
struct Row {
  double time;
  const char *event;
  std::function<void(PeekTest &)> act;
  State state;
  std::optional<double> due; // the automatic dismissal
};

// The pointer, in container coordinates: on the peeking half, on the open card's left
// part (outside the peeking half), or gone from the panel.
const QPointF onPeekingHalf(200, 20);
const QPointF onOpenCardOnly(60, 20);
// The point is captured by value, but the container is looked up when the row runs: the script's
// table is built before its first row shows a card.
auto pointerAt(QPointF point) {
  return [=](PeekTest &t) { t.activeContainer->pointerMoved(point); };
}

// Tells the states apart by two things that change at different moments. The hosting frame jumps
// to its target as soon as a move starts, while the tracking area follows when the move is done.
// Opening therefore has the open target with the peeking area, and closing the reverse.
void expectState(PeekTest &t, State state) {
  PeekContainer *c = t.activeContainer;
  ASSERT_NE(c, nullptr);
  const double w = c->contentWidth();
  const QRectF peekingPart(c->peekingX(), 0, w * 0.5, c->height());
  const QRectF openPart(0, 0, w, c->height());
  const auto target = c->hostingFrame().x();
  const auto tracking = c->trackingArea();
  // A card that slides out is no longer the HUD's panel although its container still exists. That
  // is why the tests hold on to activeContainer instead of asking the HUD again.
  const bool current = t.hud.panel() != nullptr && t.hud.panel()->content() == c;
  switch (state) {
  case State::slidingIn:
    // Move events are passed in directly in the scripts, so a missing tracking area does not by
    // itself stop them. The container has to ignore them while it slides in.
    EXPECT_TRUE(current);
    EXPECT_EQ(target, c->peekingX());
    EXPECT_EQ(tracking, std::nullopt);
    EXPECT_FALSE(c->isBobbing());
    break;
  case State::peeking:
    EXPECT_TRUE(current);
    EXPECT_EQ(target, c->peekingX());
    EXPECT_EQ(tracking, peekingPart);
    EXPECT_TRUE(c->isBobbing());
    EXPECT_FALSE(c->isOpen());
    break;
  case State::opening:
    EXPECT_TRUE(current);
    EXPECT_EQ(target, c->openX());
    EXPECT_EQ(tracking, peekingPart);
    EXPECT_FALSE(c->isBobbing());
    EXPECT_TRUE(c->isOpen());
    break;
  case State::open:
    EXPECT_TRUE(current);
    EXPECT_EQ(target, c->openX());
    EXPECT_EQ(tracking, openPart);
    EXPECT_FALSE(c->isBobbing());
    EXPECT_TRUE(c->isOpen());
    break;
  case State::closing:
    EXPECT_TRUE(current);
    EXPECT_EQ(target, c->peekingX());
    EXPECT_EQ(tracking, openPart);
    EXPECT_FALSE(c->isBobbing());
    EXPECT_FALSE(c->isOpen());
    break;
  case State::slidingOut:
    EXPECT_FALSE(current);
    EXPECT_EQ(target, c->hiddenX());
    EXPECT_EQ(tracking, std::nullopt);
    EXPECT_FALSE(c->isBobbing());
    EXPECT_EQ(t.onScreen().size(), 1) << "still on screen while sliding";
    break;
  }
}

// For each row the clock moves first, then the act runs, then the state is checked. Rows must be
// in order of time, because the queue is advanced by the difference from now.
void runScript(PeekTest &test, const std::vector<Row> &rows) {
  for (const Row &row : rows) {
    test.fake.queue.advance(row.time - test.fake.queue.now());
    if (row.act) {
      row.act(test);
    }
    // Names the failing row, since the expectations themselves sit in expectState() and look the
    // same for every row.
    SCOPED_TRACE(testing::Message() << "t=" << row.time << " " << row.event << " -> " << name(row.state));
    expectState(test, row.state);
    EXPECT_EQ(test.hud.dismissDue(), row.due);
  }
}

auto show() {
  // Remembers the container at once, while the new card is still the HUD's current panel.
  return [](PeekTest &t) {
    t.showCard();
    t.activeContainer = t.container();
  };
}
auto leave() {
  return [](PeekTest &t) { t.activeContainer->pointerLeft(); };
}
auto dragBegins() {
  // Making the drag data is what extends the card's time. The data itself is not needed, and it
  // belongs to the caller, hence the delete.
  return [](PeekTest &t) { delete t.card()->makeDragData(); };
}

TEST_F(PeekTest, PointerOpensTheCardAndKeepsItWhileResting) {
  // The first due time is 0 + 8. Entering the card cancels it, and leaving schedules a new one 4
  // seconds on: 61 + 4 = 65, later 63 + 4 = 67. The slide-in takes 0.35 s, opening and closing
  // 0.22 s each. The crossing at 0.2 s must change neither the state nor the due time.
  runScript(*this,
            {
                {0, "shown", show(), State::slidingIn, 8},
                {0.2, "the pointer crosses it while it slides in", pointerAt(onPeekingHalf), State::slidingIn, 8},
                {0.3, "and leaves again", leave(), State::slidingIn, 8},
                {0.35, "slide-in done", {}, State::peeking, 8},
                {1, "pointer enters the visible half", pointerAt(onPeekingHalf), State::opening, std::nullopt},
                {1.22, "opening done", {}, State::open, std::nullopt},
                {5, "pointer moves on the open card", pointerAt(onOpenCardOnly), State::open, std::nullopt},
                {60, "resting keeps it", {}, State::open, std::nullopt},
                {61, "pointer leaves", leave(), State::closing, 65},
                {61.22, "closing done", {}, State::peeking, 65},
                {62, "pointer comes back", pointerAt(onPeekingHalf), State::opening, std::nullopt},
                {62.22, "open", {}, State::open, std::nullopt},
                {63, "pointer leaves", leave(), State::closing, 67},
                {63.22, "peeking", {}, State::peeking, 67},
                {67, "countdown ends", {}, State::slidingOut, std::nullopt},
            });
  fake.queue.advance(PeekContainer::slideOutDuration);
  EXPECT_TRUE(onScreen().isEmpty());
}

TEST_F(PeekTest, UntouchedCardLeavesAfterEightSeconds) {
  runScript(*this, {
                       {0, "shown", show(), State::slidingIn, 8},
                       {0.35, "peeking", {}, State::peeking, 8},
                       {7.99, "still peeking", {}, State::peeking, 8},
                       {8, "dismissed", {}, State::slidingOut, std::nullopt},
                   });
  // The slide-out lasts 0.25 s: at 0.249 the panel is still there, one millisecond later it is
  // gone.
  fake.queue.advance(0.249);
  EXPECT_EQ(onScreen().size(), 1);
  fake.queue.advance(0.001);
  EXPECT_TRUE(onScreen().isEmpty());
}

TEST_F(PeekTest, ADragGivesFifteenSecondsUntilThePointerLeaves) {
  // A drag sets the due time to 15 seconds from its start, 1 + 15 = 16 and 3 + 15 = 18, even on an
  // open card that had none. The exit at 4 then pulls it forward to 4 + 4 = 8, which only happens
  // to equal the time set when the card was shown.
  runScript(*this, {
                       {0, "shown", show(), State::slidingIn, 8},
                       {0.35, "peeking", {}, State::peeking, 8},
                       {1, "drag begins on the peeking card", dragBegins(), State::peeking, 16},
                       {2, "pointer enters", pointerAt(onPeekingHalf), State::opening, std::nullopt},
                       {2.22, "open", {}, State::open, std::nullopt},
                       {3, "drag begins on the open card", dragBegins(), State::open, 18},
                       {4, "a later exit replaces it by four seconds", leave(), State::closing, 8},
                       {8, "dismissed", {}, State::slidingOut, std::nullopt},
                   });
}

TEST_F(PeekTest, ALeaveDuringTheOpeningMoveClosesAgain) {
  // The opening move's completion still sets the tracking area and bobs, since the
  // card is closed again by then.
  runScript(*this, {
                       {0, "shown", show(), State::slidingIn, 8},
                       {0.35, "peeking", {}, State::peeking, 8},
                       {1, "enter", pointerAt(onPeekingHalf), State::opening, std::nullopt},
                   });
  fake.queue.advance(0.1);
  // The opening move runs from 1 to 1.22, so this exit comes in the middle of it and starts a
  // closing move that ends at 1.1 + 0.22 = 1.32. The two overlap, and the completion of the first
  // fires while the second is still under way.
  activeContainer->pointerLeft(); // t = 1.1, before the card is out
  EXPECT_FALSE(activeContainer->isOpen());
  EXPECT_EQ(activeContainer->hostingFrame().x(), activeContainer->peekingX());
  // Four seconds after the exit at 1.1, not after the end of a move.
  EXPECT_EQ(hud.dismissDue(), 5.1);
  fake.queue.advance(0.12); // t = 1.22: the opening move ends
  // The completion takes the tracking area from where the frame is now, not from where its own
  // move was going. Using the open place here would leave the whole width reporting the pointer on
  // a closed card. 130 is half the card's 260.
  EXPECT_EQ(activeContainer->trackingArea(), QRectF(activeContainer->peekingX(), 0, 130, activeContainer->height()))
      << "the frame is already back at the peeking place";
  EXPECT_TRUE(activeContainer->isBobbing());
  fake.queue.advance(0.1); // t = 1.32: the closing move ends
  expectState(*this, State::peeking);
}

struct ButtonCase {
  const char *button;
  QStringList calls;
  bool dismisses;
};

void PrintTo(const ButtonCase &testCase, std::ostream *os) {
  *os << testCase.button;
}

class PeekButtons : public FeedbackFixture, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(PeekButtons, RunTheCallersActionAndDismissOrNot) {
  const ButtonCase &c = GetParam();
  showCard();
  activeContainer = container();
  // Past the slide-in of 0.35 s, so the card is peeking, and well before its due time of 8.
  fake.queue.advance(2);
  ThumbnailView *view = card();
  const std::map<std::string, ThumbButton *> buttons = {
      {"copy", view->copyButton()}, {"reveal", view->revealButton()}, {"trash", view->trashButton()}};
  buttons.at(c.button)->click();
  EXPECT_EQ(calls, c.calls);
  // Revealing and trashing end the card's use, so it slides out and its timer is gone. Copying
  // leaves it peeking with the original due time.
  if (c.dismisses) {
    expectState(*this, State::slidingOut);
    EXPECT_EQ(hud.dismissDue(), std::nullopt);
  } else {
    expectState(*this, State::peeking);
    EXPECT_EQ(hud.dismissDue(), 8) << "copy leaves the dismissal time alone";
  }
}

INSTANTIATE_TEST_SUITE_P(Card, PeekButtons,
                         ::testing::Values(ButtonCase{"copy", {"copy"}, false}, ButtonCase{"reveal", {"reveal"}, true},
                                           ButtonCase{"trash", {"trash"}, true}),
                         [](const auto &param) { return std::string(param.param.button); });

TEST_F(PeekTest, AToastShownByTheTrashActionStaysItsWholeDuration) {
  // Delivery confirms the trash with a toast; the card must not take it away again.
  hud.showThumbnail(
      QImage(64, 64, QImage::Format_RGB32), QStringLiteral("64 × 64"), [] { return std::nullopt; }, {}, {},
      [this] { hud.showToast(QStringLiteral("Moved to Trash"), QStringLiteral("trash.fill"), 2.5); });
  activeContainer = container();
  fake.queue.advance(1);
  // The action runs inside click() and replaces the card with the toast. The dismissal that
  // follows a trash click must then find the card no longer current; otherwise it would take the
  // toast away.
  card()->trashButton()->click();
  EXPECT_EQ(onScreen(), QStringList{QStringLiteral("Moved to Trash")}) << "the card left at once";
  EXPECT_EQ(describe(hud.panel()), QStringLiteral("Moved to Trash"));
  // The toast's own time, 1 + 2.5, not the 8 of the card it replaced.
  EXPECT_EQ(hud.dismissDue(), 3.5);
}

TEST_F(PeekTest, AClickOpensTheFileAndDismisses) {
  showCard();
  activeContainer = container();
  fake.queue.advance(1);
  // Press and release at the same point with no move between them, which makes this a click and
  // not the start of a drag.
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(50, 50), QPointF(50, 50), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(50, 50), QPointF(50, 50), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(card(), &press);
  QApplication::sendEvent(card(), &release);
  ASSERT_EQ(fake.workspace.opened.size(), 1u);
  EXPECT_EQ(fake.workspace.opened.front(), *fileURL);
  expectState(*this, State::slidingOut);

  // Without a file there is nothing to open, and the card still leaves.
  fake.queue.advance(PeekContainer::slideOutDuration);
  // The first card has finished sliding out by now. The check for the sliding state expects
  // exactly one panel on screen and would otherwise count two. The second card is clicked with no
  // time passing, so it is dismissed while still sliding in.
  fileURL.reset();
  showCard();
  activeContainer = container();
  QApplication::sendEvent(card(), &press);
  QApplication::sendEvent(card(), &release);
  EXPECT_EQ(fake.workspace.opened.size(), 1u);
  expectState(*this, State::slidingOut);
}

TEST_F(PeekTest, DragCarriesTheFileOrElseTheImage) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("Vistel 2024-03-05 at 14.07.09.png"));
  // The file has to exist, since the cases below tell a readable file from one that is gone.
  QImage(4, 4, QImage::Format_RGB32).save(path);

  struct Case {
    const char *name;
    std::optional<QUrl> file;
    bool carriesFile;
  };
  for (const Case &c : {Case{"a readable file", QUrl::fromLocalFile(path), true}, Case{"no file", std::nullopt, false},
                        Case{"a file that is gone", QUrl::fromLocalFile(folder.filePath("gone.png")), false}}) {
    SCOPED_TRACE(c.name);
    fileURL = c.file;
    showCard();
    // The caller owns the data, so each case frees its own.
    std::unique_ptr<QMimeData> data(card()->makeDragData());
    if (c.carriesFile) {
      EXPECT_EQ(data->urls(), QList<QUrl>{*c.file});
      EXPECT_TRUE(data->hasFormat(QStringLiteral("text/uri-list")));
    } else {
      EXPECT_FALSE(data->hasUrls());
      // With no file, or one that is gone, the drag falls back to the picture at its full size, so
      // the target never gets a link that leads nowhere.
      ASSERT_TRUE(data->hasImage());
      EXPECT_EQ(qvariant_cast<QImage>(data->imageData()).size(), QSize(1920, 1080));
    }
    // Either kind of drag gives the card 15 seconds from now, in place of the 8 it was shown with.
    EXPECT_EQ(hud.dismissDue(), fake.queue.now() + 15);
  }
}

// Pressing on the card and moving past the drag distance hands the card's file to the
// desktop's drag, once, with a small picture under the pointer; the release that ends it
// opens nothing.
TEST_F(PeekTest, DraggingTheCardHandsItsFileToTheDesktopsDrag) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("Vistel 2024-03-05 at 14.07.09.png"));
  QImage(4, 4, QImage::Format_RGB32).save(path);
  fileURL = QUrl::fromLocalFile(path);
  showCard();
  fake.queue.advance(1);
  // Qt reports in held the buttons that are down after the event: the left one for a press or a
  // move, none for its release. For a move, button itself is NoButton.
  const auto send = [this](QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent event(type, at, at, button, held, Qt::NoModifier);
    QApplication::sendEvent(card(), &event);
  };
  const QPointF from(50, 50);
  send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
  // 2 + 1 = 3 points of travel stay under Qt's drag distance, 10 by default; the next move, 20
  // from the press, goes past it.
  send(QEvent::MouseMove, from + QPointF(2, 1), Qt::NoButton, Qt::LeftButton);
  EXPECT_TRUE(fake.surfaces.drags.empty()) << "a twitch is no drag yet";
  send(QEvent::MouseMove, from + QPointF(-20, 0), Qt::NoButton, Qt::LeftButton);
  ASSERT_EQ(fake.surfaces.drags.size(), 1u) << "one drag for one press";
  const FakeSurfaces::Drag &drag = fake.surfaces.drags.front();
  EXPECT_EQ(drag.source, card());
  EXPECT_EQ(drag.data->urls(), QList<QUrl>{*fileURL});
  // 1920 × 1080 fitted to a width of 120 is 120 × 67.5, rounded to 68. The width is the tighter
  // limit, as a height of 80 would need a width of 142.
  EXPECT_EQ(drag.icon.size(), QSize(120, 68)) << "the picture, fitted into 120 × 80";
  EXPECT_EQ(hud.dismissDue(), fake.queue.now() + HUD::afterDragDuration);
  send(QEvent::MouseButtonRelease, from + QPointF(-20, 0), Qt::LeftButton, Qt::NoButton);
  // The release comes after a drag, so it must not count as the click that opens the file.
  EXPECT_TRUE(fake.workspace.opened.empty());
  EXPECT_EQ(fake.surfaces.drags.size(), 1u);
}

TEST_F(PeekTest, ReplacingCardsAndToastsIsInstant) {
  showCard(QStringLiteral("first"));
  fake.queue.advance(3);
  showCard(QStringLiteral("second"));
  EXPECT_EQ(onScreen(), QStringList{QStringLiteral("card:second")});
  // The second card counts from its own showing, 3 + 8 = 11; the first card's 8 must not carry
  // over and dismiss it early.
  EXPECT_EQ(hud.dismissDue(), 11);
  hud.showToast(QStringLiteral("Copied to clipboard"), QStringLiteral("checkmark.circle.fill"), 2.5);
  EXPECT_EQ(onScreen(), QStringList{QStringLiteral("Copied to clipboard")});
  showCard(QStringLiteral("third"));
  EXPECT_EQ(onScreen(), QStringList{QStringLiteral("card:third")});
}

// Where the card is in its container and what of it shows there: the panel shows the
// rounded card and nothing else, and the pointer reaches the panel only on the card.
struct CardPlace {
  const char *name;
  std::function<void(PeekTest &)> place;
  double cardX;       // the card's left edge in the container
  double visibleLeft; // the shown part of the card, in the container
  double visibleRight;
};

TEST_F(PeekTest, PanelShowsTheRoundedCardAndNothingElseWhereverItIs) {
  showCard();
  FeedbackPanel *panel = hud.panel();
  // The surface's shape is in panel coordinates, and the content starts inside the margin kept for
  // the shadow. Rectangles in container coordinates are shifted by this before they are compared.
  const QPointF content(panel->shadowRoom().left(), panel->shadowRoom().top());
  // Looked up anew at each use, because the shape is replaced whenever the card moves.
  const auto shape = [&] { return fake.surfaces.shapes.at(panel); };
  EXPECT_TRUE(shape().shape.isEmpty()) << "hidden: nothing of the panel shows";
  EXPECT_TRUE(shape().hitArea.isEmpty());
  fake.queue.advance(PeekContainer::slideInDuration);

  const double w = activeContainer->contentWidth();
  const double h = activeContainer->height();
  const double peek = activeContainer->peekingX();
  const double r = ThumbnailPlan::cornerRadius;
  // The container is 272 wide and the card 260. Short of the open place the card runs past the
  // right edge and is cut at 272; open, it ends at 260 and leaves 12 free beside the edge.
  const std::vector<CardPlace> places = {
      {"peeking", [](PeekTest &) {}, peek, peek, 272},
      {"bobbing", [](PeekTest &t) { t.activeContainer->setBobOffset(-7); }, peek - 7, peek - 7, 272},
      {"sliding in", [](PeekTest &t) { t.activeContainer->setVisualX(230); }, 230, 230, 272},
      {"opening", [&](PeekTest &t) { t.activeContainer->setVisualX(peek / 2); }, peek / 2, peek / 2, 272},
      {"open", [](PeekTest &t) { t.activeContainer->setVisualX(0); }, 0, 0, w},
  };
  for (const CardPlace &place : places) {
    SCOPED_TRACE(place.name);
    place.place(*this);
    const QRectF visible = QRectF(place.visibleLeft, 0, place.visibleRight - place.visibleLeft, h).translated(content);
    EXPECT_EQ(shape().hitArea, visible);
    const QPainterPath &shown = shape().shape;
    EXPECT_EQ(shown.boundingRect(), visible);
    const QRectF card = QRectF(place.cardX, 0, w, h).translated(content);
    // The card's corners that are on show are cut round; the container's edge cuts straight.
    for (const QPointF &corner : {card.topLeft(), card.bottomLeft(), card.topRight(), card.bottomRight()}) {
      // Corners past the visible edge are cut off with the rest of the card, so there is no
      // rounding to check. Peeking leaves the two on the left, open shows all four.
      if (corner.x() > visible.right() + 0.5) {
        continue;
      }
      const QPointF inward((corner.x() < card.center().x() ? 1 : -1), (corner.y() < card.center().y() ? 1 : -1));
      // Two points in along both axes still lies outside the arc, while r points in is the arc's
      // centre and so lies within the card.
      EXPECT_FALSE(shown.contains(corner + inward * 2)) << "corner at " << corner.x() << "," << corner.y();
      EXPECT_TRUE(shown.contains(corner + inward * r));
    }
    if (visible.right() < card.right()) {
      // One point from the edge, nearer than the check above, so a rounded corner here would leave
      // it out.
      EXPECT_TRUE(shown.contains(QPointF(visible.right() - 1, visible.top() + 1))) << "cut straight at the edge";
    }
    // The offset adds to the position, so it is reset before the next place is set.
    activeContainer->setBobOffset(0);
  }
}

TEST_F(PeekTest, CardCastsItsShadowOnlyWhereTheDesktopBlendsThePanel) {
  for (const bool compositing : {false, true}) {
    SCOPED_TRACE(compositing ? "compositing" : "no compositing");
    // Set before the card is shown, as each pass expects a new panel to match it.
    fake.surfaces.compositing = compositing;
    showCard();
    FeedbackPanel *panel = hud.panel();
    EXPECT_EQ(panel->castsShadow(), compositing);
    const auto *shadow = qobject_cast<QGraphicsDropShadowEffect *>(panel->content()->graphicsEffect());
    // Without compositing there must be no effect at all. The assertion compares both ways, and
    // the block below reads the effect only where it exists.
    ASSERT_EQ(shadow != nullptr, compositing);
    if (shadow != nullptr) {
      EXPECT_EQ(shadow->color(), QColor(0, 0, 0, 64));
      EXPECT_EQ(shadow->blurRadius(), 12);
      EXPECT_EQ(shadow->offset(), QPointF(0, 4)) << "4 points down";
    }
    // Room for the shadow left, above and below; the right edge stays on the screen's.
    EXPECT_EQ(panel->shadowRoom(), QMargins(12, 8, 0, 16));
    // Global y points up, so the room below comes off y: 16 there, and 8 + 16 = 24 on the height.
    // The blur of 12 moved down by 4 explains them: 12 - 4 = 8 above and 12 + 4 = 16 below.
    // Nothing is added on the right, as the panel already ends at the screen's edge.
    const QRectF frame = fake.surfaces.frames.at(panel);
    const QRectF content = panel->contentFrame();
    EXPECT_EQ(frame, QRectF(content.x() - 12, content.y() - 16, content.width() + 12, content.height() + 24));
  }
}

TEST_F(PeekTest, PanelTouchesTheRightEdgeOfTheScreenAboveTheDock) {
  ScreenInfo &second = fake.screens.add(QRectF(1920, -200, 1280, 1024), 1.0, 2);
  // The dock takes 60 points at the bottom and 80 at the right. The panel heeds the bottom,
  // sitting 24 above -140, but ignores the right and goes to the screen's full edge at 3200.
  second.visibleFrame = QRectF(1920, -140, 1200, 964); // dock at the bottom and at the right
  // The pointer lies on the second screen, and that is where the card is expected.
  fake.pointer.position = {2000, 0};
  showCard();
  const QRectF frame = hud.panel()->contentFrame();
  EXPECT_EQ(frame.x() + frame.width(), 1920 + 1280);
  EXPECT_EQ(frame.y(), -140 + 24);
  EXPECT_EQ(frame.width(), 260 + 12);
  EXPECT_EQ(fake.surfaces.kinds.at(hud.panel()), Surfaces::Kind::panel);
}

TEST_F(PeekTest, PointerEventsFromTheToolkitReachTheTracking) {
  showCard();
  activeContainer = container();
  fake.queue.advance(1);
  // A move over the card's child widget bubbles up to the container.
  const QPointF onCard = onPeekingHalf - QPointF(activeContainer->peekingX(), 0);
  // The event goes to the card, so its position is in the card's coordinates, which begin at
  // peekingX() in the container. Qt converts the position as the event passes to the parent, where
  // it becomes onPeekingHalf again.
  QMouseEvent move(QEvent::MouseMove, onCard, onCard, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(card(), &move);
  expectState(*this, State::opening);
  // The opening move has to finish first: closing is expected with the open card's tracking area,
  // and that is set only when the card is fully out.
  fake.queue.advance(PeekContainer::openCloseDuration);
  QEvent leaveEvent(QEvent::Leave);
  QApplication::sendEvent(activeContainer, &leaveEvent);
  expectState(*this, State::closing);
}

} // namespace
