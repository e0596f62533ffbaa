// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "selection/SelectionSession.h"
#include "app/DesktopServices.h"
#include "fake/FakeDesktop.h"
#include "hotkeys/HotKeyManager.h"
#include "hotkeys/KeyCombo.h"
#include "platform/KeyCodes.h"
#include "platform/ModifierFlags.h"
#include "selection/CameraCursor.h"
#include "selection/OverlayPool.h"
#include "selection/OverlayView.h"
#include "selection/OverlayWindow.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

using Mode = SelectionSession::Mode;
using Result = SelectionSession::Result;

constexpr uint32_t escape = KeyCodes::escape;
constexpr uint32_t space = KeyCodes::space;

// Each test drives the session by hand. It sets the fake pointer, advances the fake queue so that
// the poll reads it, and sends button and key events through the fake monitor. Nothing happens
// between these calls, so a test decides exactly which events a poll falls between.
class SelectionSessionTest : public ::testing::Test {
protected:
  SelectionSessionTest() {
    // The tests refer to these screens by index, so their order matters. Y grows upwards: this one
    // spans y 0 to 600 with its top edge at 600, the second has its top at 580, and the third lies
    // wholly at negative x to try rounding and clamping there.
    fake.screens.add(QRectF(0, 0, 800, 600));
    fake.screens.add(QRectF(800, 100, 640, 480));
    fake.screens.add(QRectF(-1280, -200, 1280, 1024));
    fake.pointer.position = QPointF(100, 100);
  }

  // A second call replaces the session. The new one is constructed before the assignment destroys
  // the old, and begin() runs after that. Every session reports into the same results, so tests
  // that loop clear them first. The returned reference lasts until the next start.
  SelectionSession &start(Mode mode, std::optional<QString> title = std::nullopt) {
    session =
        std::make_unique<SelectionSession>(DesktopServices::selection(fake.desktop), overlays, mode, std::move(title),
                                           [this](Result result) { results.push_back(std::move(result)); });
    session->begin();
    return *session;
  }

  // Moves the pointer and lets one poll see it.
  void moveTo(const QPointF &point, uint64_t flags = 0) {
    fake.pointer.position = point;
    // Each move sets the modifiers afresh, so a call without flags also lets go of Shift or
    // Option.
    fake.pointer.flags = flags;
    fake.queue.advance(SelectionSession::pollInterval);
  }
  // Hands back the monitor's answer: false when the session swallowed the event, true when it
  // passes on. The event carries the pointer's present position, even if no poll has seen it yet.
  bool send(InputEvent::Type type, uint32_t keyCode = 0, bool repeat = false) {
    InputEvent event;
    event.type = type;
    event.key.keyCode = keyCode;
    event.key.isRepeat = repeat;
    event.location = fake.pointer.position;
    return fake.eventMonitor.send(event);
  }
  // The move comes first so that a poll has already seen the point when the button goes down
  // there.
  void press(const QPointF &at) {
    moveTo(at);
    send(InputEvent::leftMouseDown);
  }
  void release() { send(InputEvent::leftMouseUp); }
  // The result, once the main queue has had its turn.
  std::optional<Result> outcome() {
    // The session queues its completion instead of calling it inside finish(), so without this
    // turn the results would still be empty.
    fake.queue.runPending();
    if (results.empty()) {
      return std::nullopt;
    }
    return results.back();
  }

  // Members are destroyed in reverse order, so the session goes before the overlay pool and the
  // fake desktop it was built on.
  FakeDesktop fake;
  std::shared_ptr<OverlayPool> overlays = std::make_shared<OverlayPool>(); // kept windows, as the program keeps them
  std::unique_ptr<SelectionSession> session;
  std::vector<Result> results;
};

struct DragCase {
  const char *name;
  QPointF down;
  QPointF to;
  // Modifiers held while the pointer moves to the end point; the press itself is made without
  // them.
  uint64_t flags;
  // The rectangle expected after rounding, modifiers and clamping, in global coordinates with y
  // upwards.
  QRectF selection;
  size_t screen; // index of the mouse-down screen
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures in
// place of the raw bytes of the struct.
void PrintTo(const DragCase &testCase, std::ostream *os) {
  *os << testCase.name;
}

class SelectionDragTest : public SelectionSessionTest, public ::testing::WithParamInterface<DragCase> {};

// The selection is checked twice, during the drag and in the result, because what the user saw
// last must be what is delivered. The pointer keeps its flags through the release, so the
// modifiers are still held when the button goes up.
TEST_P(SelectionDragTest, ResizesFromTheAnchorWithinTheMouseDownScreen) {
  const DragCase &c = GetParam();
  start(Mode::area);
  press(c.down);
  moveTo(c.to, c.flags);
  ASSERT_TRUE(session->selection());
  EXPECT_EQ(*session->selection(), c.selection);
  // QRectF::contains accepts touching edges, so a selection clamped right onto the border passes.
  EXPECT_TRUE(fake.screens.list[c.screen].frame.contains(*session->selection()));
  release();
  const auto result = outcome();
  ASSERT_TRUE(result && result->asArea());
  EXPECT_EQ(result->asArea()->rect, c.selection);
  EXPECT_EQ(result->asArea()->screen, fake.screens.list[c.screen]);
}

// Shift makes both sides as long as the longer one, before clamping. From (100, 100) to (50, 400)
// the sides are 50 and 300, so the square would span x from -200 to 100. The screen cuts it at 0
// and leaves 100 by 300, no longer a square.
constexpr uint64_t shift = ModifierFlags::shift;
// Option takes the anchor as the centre and grows equally both ways. From (50, 300) to (150, 350)
// that is 100 each side in x, -50 to 150, cut to 0 to 150. With Shift as well, the larger distance
// counts for both axes: 10 and 50 give 50 each way, so 100 by 100.
constexpr uint64_t option = ModifierFlags::option;

// Corners are rounded, not sizes: 100.4 and 300.5 become 100 and 301, so the width is 201. Halves
// go away from zero, so -300.5 becomes -301 and -100.5 becomes -101. Clamping uses the screen
// where the button went down, even when the pointer ends on another. The names become part of the
// test names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, SelectionDragTest,
    ::testing::Values(
        DragCase{"RoundsCornersHalfAwayFromZero", {100.4, 200.6}, {300.5, 250.2}, 0, {100, 201, 201, 49}, 0},
        DragCase{"DragsTowardsTheOrigin", {300, 300}, {100, 150}, 0, {100, 150, 200, 150}, 0},
        DragCase{"NegativeSpaceRoundsAwayFromZero", {-100.5, 50.5}, {-300.5, 100.5}, 0, {-301, 51, 200, 50}, 2},
        DragCase{"ShiftMakesASquare", {100, 100}, {300, 150}, shift, {100, 100, 200, 200}, 0},
        DragCase{"ShiftSquareGrowsTowardsThePointer", {300, 300}, {250, 100}, shift, {100, 100, 200, 200}, 0},
        DragCase{"ShiftSquareIsCutAtTheEdge", {100, 100}, {50, 400}, shift, {0, 100, 100, 300}, 0},
        DragCase{"OptionGrowsFromTheCentre", {400, 300}, {450, 350}, option, {350, 250, 100, 100}, 0},
        DragCase{"OptionIsCutAtTheEdge", {50, 300}, {150, 350}, option, {0, 250, 150, 100}, 0},
        DragCase{"ShiftAndOptionMakeACentredSquare", {400, 300}, {410, 350}, shift | option, {350, 250, 100, 100}, 0},
        DragCase{"ClampsToTheScreenOfTheMouseDown", {700, 500}, {1000, 700}, 0, {700, 500, 100, 100}, 0},
        DragCase{"ClampsOnASecondScreen", {900, 200}, {500, 150}, 0, {800, 150, 100, 50}, 1},
        DragCase{"ClampsOnAScreenWithNegativeOffsets", {-10, -150}, {300, -400}, 0, {-10, -200, 10, 50}, 2},
        DragCase{"ExactlyFourByFourEnds", {100, 100}, {104, 104}, 0, {100, 100, 4, 4}, 0}),
    [](const auto &param) { return std::string(param.param.name); });

TEST_F(SelectionSessionTest, SmallerThanFourByFourResetsAndANewDragStillWorks) {
  start(Mode::area);
  // The ends give 3 by 100, 100 by 3 and an empty drag: one short side is enough to reject a
  // selection. Four by four is the smallest that counts, as the last drag case shows.
  for (const QPointF &end : {QPointF(103, 200), QPointF(200, 103), QPointF(100, 100)}) {
    press(QPointF(100, 100));
    moveTo(end);
    release();
    // A rejected drag neither finishes nor cancels. Selection and anchor are both cleared, so the
    // next press starts from nothing.
    EXPECT_FALSE(session->isFinished());
    EXPECT_FALSE(session->selection());
    EXPECT_FALSE(session->anchor());
  }
  press(QPointF(10, 10));
  moveTo(QPointF(20, 30));
  release();
  const auto result = outcome();
  ASSERT_TRUE(result && result->asArea());
  EXPECT_EQ(result->asArea()->rect, QRectF(10, 10, 10, 20));
}

// The corners must come from the locations in the events: 200 - 10 = 190 wide and 150 - 10 = 140
// high. Reading the live pointer would give a drag from (120, 90) to (260, 190), which is 140 by
// 100 and in the wrong place.
TEST_F(SelectionSessionTest, AFastDragRunsFromWhereTheButtonWentDownToWhereItWentUp) {
  start(Mode::area);
  // Each button event is handled only after the pointer has moved on, and no poll runs between.
  fake.pointer.position = QPointF(120, 90);
  InputEvent down;
  down.type = InputEvent::leftMouseDown;
  down.location = QPointF(10, 10);
  fake.eventMonitor.send(down);
  fake.pointer.position = QPointF(260, 190);
  InputEvent up;
  up.type = InputEvent::leftMouseUp;
  up.location = QPointF(200, 150);
  fake.eventMonitor.send(up);
  const auto result = outcome();
  ASSERT_TRUE(result && result->asArea());
  EXPECT_EQ(result->asArea()->rect, QRectF(10, 10, 190, 140));
}

TEST_F(SelectionSessionTest, SpaceMovesTheSelectionInsideTheScreenAndResizingResumesFromTheMovedAnchor) {
  start(Mode::area);
  press(QPointF(100, 100));
  moveTo(QPointF(200, 200));
  // Space goes down with the pointer at (200, 200), and the move is measured from there. Since a
  // drag is under way, it must not switch the mode.
  send(InputEvent::keyDown, space);
  EXPECT_TRUE(session->spaceHeld());
  EXPECT_EQ(session->mode(), Mode::area);

  moveTo(QPointF(250.5, 220.25));
  // The pointer went 50.5 right and 20.25 up, and the rectangle and its anchor shift by just that.
  // Moving does not round, unlike resizing, and the size stays 100 by 100.
  EXPECT_EQ(*session->selection(), QRectF(150.5, 120.25, 100, 100));
  EXPECT_EQ(*session->anchor(), QPointF(150.5, 120.25));

  // It never leaves the screen: the right and top edges stop it.
  moveTo(QPointF(1000, 900));
  // Unclamped, the origin would be (900, 800). It stops at 800 - 100 = 700 and 600 - 100 = 500, so
  // the selection keeps its size instead of being cut as in a resize.
  EXPECT_EQ(*session->selection(), QRectF(700, 500, 100, 100));
  EXPECT_EQ(*session->anchor(), QPointF(700, 500));

  send(InputEvent::keyUp, space);
  EXPECT_FALSE(session->spaceHeld());
  moveTo(QPointF(760, 580));
  // With Space up, the pointer sets the far corner again, measured from the moved anchor (700,
  // 500). The old anchor (100, 100) would give a much larger rectangle.
  EXPECT_EQ(*session->selection(), QRectF(700, 500, 60, 80));
  release();
  const auto result = outcome();
  ASSERT_TRUE(result && result->asArea());
  EXPECT_EQ(result->asArea()->rect, QRectF(700, 500, 60, 80));
}

TEST_F(SelectionSessionTest, MovedSelectionKeepsAFractionalOrigin) {
  start(Mode::area);
  press(QPointF(100, 100));
  moveTo(QPointF(150, 150));
  send(InputEvent::keyDown, space);
  moveTo(QPointF(150.5, 149.75));
  release();
  const auto result = outcome();
  ASSERT_TRUE(result && result->asArea());
  EXPECT_EQ(result->asArea()->rect, QRectF(100.5, 99.75, 50, 50));
}

TEST_F(SelectionSessionTest, SpaceBeforeADragSwitchesModesAndRepeatsAreIgnored) {
  fake.windowList.records = std::vector<WindowRecord>{FakeWindowList::window(9, QRectF(0, 300, 400, 300))};
  start(Mode::area);
  moveTo(QPointF(100, 400));
  // No poll runs after this key press, so the switch itself has to look for the window under the
  // pointer. Otherwise nothing would be highlighted until the next tick.
  send(InputEvent::keyDown, space);
  EXPECT_EQ(session->mode(), Mode::window);
  // The window under the pointer is found at once.
  ASSERT_TRUE(session->hover());
  EXPECT_EQ(session->hover()->id, 9U);
  // A held key sends repeats. If they counted, this one would switch back to area mode, and the
  // mode would flicker for as long as Space is down.
  send(InputEvent::keyDown, space, true);
  EXPECT_EQ(session->mode(), Mode::window);
  send(InputEvent::keyUp, space);
  send(InputEvent::keyDown, space);
  EXPECT_EQ(session->mode(), Mode::area);
  // Leaving window mode drops the highlighted window, so a later click cannot pick it.
  EXPECT_FALSE(session->hover());
  EXPECT_FALSE(session->selection());
  // Space held during a drag does not switch.
  press(QPointF(10, 10));
  send(InputEvent::keyDown, space);
  EXPECT_EQ(session->mode(), Mode::area);
  EXPECT_TRUE(session->spaceHeld());
}

TEST_F(SelectionSessionTest, EscapeRightAndOtherButtonsCancelInBothModes) {
  for (const Mode mode : {Mode::area, Mode::window}) {
    for (const auto type : {InputEvent::keyDown, InputEvent::rightMouseDown, InputEvent::otherMouseDown}) {
      results.clear();
      start(mode);
      // In area mode the cancel comes in the middle of a drag with a valid 40 by 40 selection,
      // which must be thrown away and not delivered.
      if (mode == Mode::area) {
        press(QPointF(10, 10));
        moveTo(QPointF(50, 50));
      }
      send(type, type == InputEvent::keyDown ? escape : 0);
      EXPECT_TRUE(session->isFinished());
      const auto result = outcome();
      ASSERT_TRUE(result);
      EXPECT_TRUE(result->isCancelled());
      EXPECT_EQ(results.size(), 1U);
    }
  }
}

// With the keyboard held by the overlay, a capture shortcut reaches the session as a key
// press; it cancels, and so only the exact registered combination does.
TEST_F(SelectionSessionTest, ARegisteredShortcutPressedIntoTheOverlayCancelsIt) {
  constexpr uint32_t three = 20;
  constexpr uint32_t ctrlShift = ShortcutModifiers::control | ShortcutModifiers::shift;
  // The session compares key presses with the registered shortcuts, so the combination has to be
  // registered before any of the presses below.
  ASSERT_TRUE(fake.hotKeys.registerHotKey(three, ctrlShift, {HotKeyManager::signature, 3}));
  struct Press {
    uint64_t flags;
    uint32_t keyCode;
    bool cancels;
  };
  // The exact combination cancels, and Caps Lock on top of it makes no difference. A missing
  // modifier, no modifiers at all, or the same modifiers with another key leave the session
  // running.
  const Press presses[] = {
      {ModifierFlags::control | ModifierFlags::shift, three, true},
      {ModifierFlags::control | ModifierFlags::shift | ModifierFlags::capsLock, three, true},
      {ModifierFlags::control, three, false},
      {0, three, false},
      {ModifierFlags::control | ModifierFlags::shift, 21, false},
  };
  for (const Mode mode : {Mode::area, Mode::window}) {
    for (const Press &p : presses) {
      results.clear();
      start(mode);
      InputEvent event;
      event.type = InputEvent::keyDown;
      event.key.keyCode = p.keyCode;
      event.key.modifierFlags = p.flags;
      // The press is swallowed whether it cancels or not, so it does not reach anything behind the
      // overlay.
      EXPECT_FALSE(fake.eventMonitor.send(event));
      EXPECT_EQ(session->isFinished(), p.cancels) << p.keyCode << " flags " << p.flags;
      if (p.cancels) {
        const auto result = outcome();
        ASSERT_TRUE(result);
        EXPECT_TRUE(result->isCancelled());
      } else {
        // The session is still running here, so it is ended by hand before the next round starts
        // another.
        session->finish(Result::cancelled());
      }
    }
  }
}

TEST_F(SelectionSessionTest, EveryMonitoredEventIsSwallowedAndOtherKeysDoNothing) {
  start(Mode::area);
  EXPECT_FALSE(send(InputEvent::keyDown, 0));
  EXPECT_FALSE(send(InputEvent::keyUp, 0));
  EXPECT_FALSE(send(InputEvent::keyDown, 21));
  // Press and release at the same point make an empty drag, which resets. That is why the session
  // is still unfinished below.
  EXPECT_FALSE(send(InputEvent::leftMouseDown));
  EXPECT_FALSE(send(InputEvent::leftMouseUp));
  EXPECT_FALSE(session->isFinished());
  // Not monitored: mouse moves and other releases pass.
  EXPECT_TRUE(send(InputEvent::mouseMoved));
  EXPECT_TRUE(send(InputEvent::rightMouseUp));
}

TEST_F(SelectionSessionTest, WindowModePicksTheWindowHighlightedAtTheLastTick) {
  // The list runs from front to back. The first window spans x 100 to 300 and y 400 to 500 and
  // lies wholly within the second, so the order alone decides between them.
  fake.windowList.records = std::vector<WindowRecord>{
      FakeWindowList::window(1, QRectF(100, 400, 200, 100), QStringLiteral("Front"), QStringLiteral("A")),
      FakeWindowList::window(2, QRectF(0, 100, 600, 500), QStringLiteral("Back"))};
  start(Mode::window);
  EXPECT_EQ(session->windowList().size(), 2U);
  // Nothing under the pointer: a click does nothing.
  moveTo(QPointF(700, 50));
  EXPECT_FALSE(session->hover());
  send(InputEvent::leftMouseDown);
  release();
  EXPECT_FALSE(session->isFinished());

  moveTo(QPointF(150, 450)); // inside both: the front one wins
  ASSERT_TRUE(session->hover());
  EXPECT_EQ(session->hover()->id, 1U);
  moveTo(QPointF(50, 150));
  EXPECT_EQ(session->hover()->id, 2U);
  // The pointer moves on but no poll sees it before the click.
  fake.pointer.position = QPointF(150, 450);
  // The pointer is now over the front window, but the back one is still highlighted. The click
  // takes the highlighted one, so the user gets the window they saw marked and not one that slid
  // under the pointer since.
  send(InputEvent::leftMouseDown);
  EXPECT_FALSE(session->selection());
  release();
  const auto result = outcome();
  ASSERT_TRUE(result && result->asWindow());
  EXPECT_EQ(*result->asWindow(), session->windowList()[1]);
  EXPECT_EQ(result->asWindow()->frame, QRectF(0, 100, 600, 500));
}

TEST_F(SelectionSessionTest, FinishRunsOnceAndTheCompletionComesOnALaterTurn) {
  start(Mode::area);
  ASSERT_EQ(session->windows().size(), 3U);
  EXPECT_EQ(fake.eventMonitor.monitors.size(), 1U);
  press(QPointF(10, 10));
  moveTo(QPointF(50, 50));
  release();
  // The release has already finished the session with an area. This second finish must neither
  // replace that result nor queue another completion.
  session->finish(Result::cancelled());
  // The completion waits for the queue, but the overlays, the monitor, the input grab and the
  // cursor are given back at once. Whoever receives the result finds the desktop already restored.
  EXPECT_TRUE(results.empty());
  EXPECT_TRUE(session->windows().empty());
  EXPECT_TRUE(fake.eventMonitor.monitors.empty());
  EXPECT_EQ(fake.inputGrab.holder, nullptr);
  EXPECT_EQ(fake.cursors.shape, FakeCursors::Shape::arrow);
  fake.queue.advance(1);
  ASSERT_EQ(results.size(), 1U);
  EXPECT_TRUE(results[0].asArea());
  // The poll has stopped: moving the pointer changes nothing.
  const QPointF mouse = session->mouse();
  moveTo(QPointF(300, 300));
  EXPECT_EQ(session->mouse(), mouse);
  session->finish(Result::cancelled());
  fake.queue.advance(1);
  EXPECT_EQ(results.size(), 1U);
}

TEST_F(SelectionSessionTest, BeginCoversEveryScreenAndGivesInputToTheOneUnderThePointer) {
  fake.pointer.position = QPointF(900, 300);
  // With a compositor the overlays can be translucent and the live screen shows through them, so
  // no pictures are taken.
  fake.screenSnapshot.compositing = true;
  start(Mode::area, QStringLiteral("Recognize text"));
  ASSERT_EQ(session->windows().size(), 3U);
  for (size_t i = 0; i < 3; ++i) {
    const OverlayWindow &window = *session->windows()[i];
    EXPECT_EQ(window.screen(), fake.screens.list[i]);
    EXPECT_EQ(fake.surfaces.frames.at(&window), fake.screens.list[i].frame);
    EXPECT_EQ(fake.surfaces.kinds.at(&window), Surfaces::Kind::overlay);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.testAttribute(Qt::WA_TranslucentBackground));
  }
  // The pointer at (900, 300) is on the second screen, so that screen's overlay takes the input.
  EXPECT_EQ(fake.inputGrab.holder, session->windows()[1].get());
  EXPECT_TRUE(fake.screenSnapshot.taken.empty());
  EXPECT_EQ(fake.cursors.shape, FakeCursors::Shape::crosshair);
  EXPECT_EQ(session->title(), QStringLiteral("Recognize text"));
  session->finish(Result::cancelled());
}

TEST_F(SelectionSessionTest, WithoutACompositorEveryScreenIsPicturedBeforeAnyOverlayShows) {
  fake.screenSnapshot.compositing = false;
  std::vector<int> visibleWhenTaken;
  fake.windowList.records = std::vector<WindowRecord>{};
  start(Mode::window);
  ASSERT_EQ(fake.screenSnapshot.taken.size(), 3U);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(fake.screenSnapshot.taken[i], fake.screens.list[i].frame);
    EXPECT_FALSE(session->windows()[i]->testAttribute(Qt::WA_TranslucentBackground));
  }
  // One count for each of the three pictures. An overlay already visible on any screen could end
  // up in a picture, so all must be taken before the first is shown.
  EXPECT_EQ(fake.screenSnapshot.visibleWindowsWhenTaken, std::vector<int>(3, 0));
  EXPECT_EQ(fake.windowList.queries, 1);
  // Window mode shows the camera image as its cursor, where area mode shows the crosshair.
  EXPECT_EQ(fake.cursors.shape, FakeCursors::Shape::image);
  EXPECT_EQ(fake.cursors.image, CameraCursor::shared().image());
  EXPECT_EQ(fake.cursors.hotSpot, CameraCursor::shared().hotSpot());
  session->finish(Result::cancelled());
}

// Where the desktop shows the screens only as a picture (Wayland), the area is cut from the
// picture taken when the session began, whatever the screen shows by the end.
TEST_F(SelectionSessionTest, AnAreaIsCutFromThePictureTakenAtTheStartWhereTheDesktopAsks) {
  for (const bool fromPicture : {true, false}) {
    SCOPED_TRACE(fromPicture ? "from the picture" : "read afresh");
    fake.screenSnapshot.fromPicture = fromPicture;
    // Each screen's picture at twice its size, a different colour at every row and column.
    int pictures = 0;
    // Blue holds the picture's number in steps of 16 plus the high bits of x. The widest picture
    // has 2560 columns, so those bits reach 9 and never run into the next number. A cut from the
    // wrong screen or the wrong column therefore compares unequal.
    fake.screenSnapshot.picture = [&pictures](const QRectF &frame) {
      QImage image((frame.size() * 2).toSize(), QImage::Format_RGB32);
      for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
          image.setPixel(x, y, qRgb(x & 0xff, y & 0xff, pictures * 16 + (x >> 8)));
        }
      }
      ++pictures;
      return image;
    };
    // The session pictures the screens in list order, so the second screen's picture is number 1.
    // The reference is made with that number, and the count then goes back to 0 for the session's
    // own pictures.
    pictures = 1;
    const QImage second = fake.screenSnapshot.picture(fake.screens.list[1].frame);
    pictures = 0;
    results.clear();
    start(Mode::area);
    press(QPointF(900, 200));
    moveTo(QPointF(950, 230));
    // What is taken later must not be what is saved.
    fake.screenSnapshot.colour = Qt::black;
    release();
    const auto result = outcome();
    ASSERT_TRUE(result && result->asArea());
    EXPECT_EQ(result->asArea()->rect, QRectF(900, 200, 50, 30));
    // Image rows run downwards from the screen's top edge and there are two pixels to a point. So
    // x is (900 - 800) * 2 = 200, y is (580 - 230) * 2 = 700, and 50 by 30 points become 100 by 60
    // pixels.
    if (fromPicture) {
      // The second screen (800, 100, 640 × 480): the area's top is 350 points below its top.
      EXPECT_EQ(result->asArea()->picture, second.copy(200, 700, 100, 60));
    } else {
      EXPECT_TRUE(result->asArea()->picture.isNull());
    }
  }
}

TEST_F(SelectionSessionTest, AWindowIsCutFromThePictureTakenAtTheStartWhereTheDesktopAsks) {
  for (const bool fromPicture : {true, false}) {
    SCOPED_TRACE(fromPicture ? "from the picture" : "read afresh");
    fake.screenSnapshot.fromPicture = fromPicture;
    fake.screenSnapshot.picture = [](const QRectF &frame) {
      QImage image(frame.size().toSize(), QImage::Format_RGB32);
      for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
          image.setPixel(x, y, qRgb(x & 0xff, y & 0xff, (x >> 8) + 16 * (y >> 8)));
        }
      }
      return image;
    };
    const QImage first = fake.screenSnapshot.picture(fake.screens.list[0].frame);
    results.clear();
    // A window of the first screen that reaches past its left edge: only what is on screen is cut.
    fake.windowList.records = std::vector<WindowRecord>{FakeWindowList::window(7, QRectF(-50, 300, 250, 200))};
    start(Mode::window);
    moveTo(QPointF(100, 400));
    fake.screenSnapshot.colour = Qt::black;
    press(QPointF(100, 400));
    release();
    const auto result = outcome();
    ASSERT_TRUE(result && result->asWindow());
    if (fromPicture) {
      // The window's top is 100 points below the first screen's top.
      EXPECT_EQ(result->windowPicture(), first.copy(0, 100, 200, 200));
    } else {
      EXPECT_TRUE(result->windowPicture().isNull());
    }
  }
}

TEST_F(SelectionSessionTest, WithNoScreensNothingIsShownAndTheSessionWaits) {
  fake.screens.list.clear();
  start(Mode::area);
  EXPECT_TRUE(session->windows().empty());
  EXPECT_EQ(fake.inputGrab.takes, 0);
  // There is no screen to hold a selection, so the drag starts nothing and the session stays open
  // until finish() ends it.
  press(QPointF(10, 10));
  moveTo(QPointF(50, 50));
  release();
  EXPECT_FALSE(session->isFinished());
  session->finish(Result::cancelled());
  EXPECT_TRUE(outcome()->isCancelled());
}

TEST_F(SelectionSessionTest, ADroppedSessionStopsListening) {
  start(Mode::area);
  session.reset();
  EXPECT_TRUE(fake.eventMonitor.monitors.empty());
  fake.queue.advance(1);
  // True means nobody swallowed the key: the monitor went with the session. A dropped session does
  // not report either, not even a cancel.
  EXPECT_TRUE(send(InputEvent::keyDown, escape));
  EXPECT_TRUE(results.empty());
}

TEST_F(SelectionSessionTest, PollRepaintsOnlyWhatMoved) {
  start(Mode::area);
  moveTo(QPointF(300, 300));
  const OverlayView &view = session->windows()[0]->view();
  // This is a copy, while the view is held by reference, so later polls change the view's plan and
  // leave this one to compare with.
  const OverlayPlan before = view.plan();
  moveTo(QPointF(300, 300));
  EXPECT_EQ(view.plan(), before);
  moveTo(QPointF(301, 300));
  EXPECT_NE(view.plan(), before);
  ASSERT_TRUE(view.plan().guides);
  // The guide runs through the middle of the pointer's pixel, hence 301 + 0.5.
  EXPECT_EQ(view.plan().guides->x(), 301.5);
  // Other screens draw no guides.
  EXPECT_FALSE(session->windows()[1]->view().plan().guides);
  session->finish(Result::cancelled());
}

TEST_F(SelectionSessionTest, TheNextSessionShowsTheWindowsOfTheLastOneAgain) {
  start(Mode::area);
  std::vector<const OverlayWindow *> first;
  for (const auto &window : session->windows()) {
    // These pointers serve only to compare identity. They do not keep the windows alive, and the
    // second may be gone by the time it is compared.
    first.push_back(window.get());
  }
  session->finish(Result::cancelled());
  fake.queue.runPending();
  // The second screen changes size: only its window is new.
  fake.screens.list[1].frame = QRectF(800, 100, 1024, 768);
  start(Mode::window);
  ASSERT_EQ(session->windows().size(), 3U);
  // The pool belongs to the fixture and outlives each session, so a window whose screen is
  // unchanged comes back as the same object, even though the mode is now different.
  EXPECT_EQ(session->windows()[0].get(), first[0]);
  EXPECT_NE(session->windows()[1].get(), first[1]);
  EXPECT_EQ(session->windows()[2].get(), first[2]);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(session->windows()[i]->frame(), fake.screens.list[i].frame);
    EXPECT_EQ(fake.surfaces.frames.at(session->windows()[i].get()), fake.screens.list[i].frame);
    // A reused view must also be laid out for its screen again, not only its window, so the plan's
    // bounds are checked for old and new windows alike.
    EXPECT_EQ(session->windows()[i]->view().plan().bounds.size(), fake.screens.list[i].frame.size());
  }
  session->finish(Result::cancelled());
}

} // namespace
