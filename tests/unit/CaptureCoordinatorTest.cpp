// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "capture/CaptureCoordinator.h"
#include "app/DesktopServices.h"
#include "capture/ScreenGrabber.h"
#include "fake/FakeDesktop.h"
#include "fake/FakeWindowList.h"
#include "hotkeys/HotKeyManager.h"
#include "platform/KeyCodes.h"
#include "settings/Settings.h"

#include <QApplication>
#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace {

// Drives a CaptureCoordinator through shortcuts, pointer moves and mouse events, and checks the
// exact order and virtual time of what it causes. The fixture replaces the flash, delivery,
// recognition and notice steps with entries in one event log, and application activations go into
// the same log, so their order relative to the captures can be compared. A selection ends in two
// stages: the mouse release or Escape finishes the session, and a queued completion then clears it
// and goes on to the capture. Tests therefore call finishTurn() or advance the queue before they
// look at the outcome.
constexpr int64_t ownPid = 4242;
constexpr int64_t previousPid = 100;
// Owns the pickable window. It differs from previousPid so that the log tells bringing the owner
// forward from restoring the application used before.
constexpr int64_t ownerPid = 200;
constexpr uint32_t pickedWindow = 77;

// One thing the coordinator made happen, and when (virtual seconds).
struct Event {
  double time;
  QString what;
  // Compares the time exactly, with no tolerance, so an expected time has to come out as the same
  // double the fake clock reports.
  bool operator==(const Event &) const = default;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Event.
// Failures then show the time and the text rather than raw bytes.
void PrintTo(const Event &event, std::ostream *os) {
  *os << event.time << " " << event.what.toStdString();
}

// Whole numbers come out without decimals, as QString::arg formats a double in the short form:
// QRectF(100, 350, 200, 150) gives "100,350 200x150".
QString rectText(const QRectF &r) {
  return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

class CaptureCoordinatorTest : public ::testing::Test {
protected:
  CaptureCoordinatorTest() {
    fake.screens.add(QRectF(0, 0, 800, 600), 1, 1);
    // The second screen starts at x = 800, right of the first, and is captured at twice its size:
    // a 100x40 area there gives a 200x80 image. On the first screen both sizes are equal, so only
    // this one shows a mix-up of the two units.
    fake.screens.add(QRectF(800, 0, 640, 480), 2, 2);
    fake.pointer.position = QPointF(100, 100);
    capture().content.displays = {{1}, {2}};
    capture().content.applications = {{ownPid}, {previousPid}};
    capture().content.windows = {{pickedWindow, QSizeF(200, 150), 1.0}};
    fake.applications.ownProcess = ownPid;
    fake.applications.running = {previousPid, ownerPid};
    // The window number 5 goes along with the process, so a restore is expected as "activate 100
    // window 5" and not just as the process.
    fake.applications.frontmost = RunningApplication{previousPid, 5};
    fake.applications.onActivate = [this](const RunningApplication &app) {
      log(QStringLiteral("activate %1 window %2").arg(app.processIdentifier).arg(app.window));
    };
    // A window of another application at (100, 100) from the top-left of the 600 high primary.
    fake.windowList.records = std::vector<WindowRecord>{
        FakeWindowList::window(pickedWindow, QRectF(100, 350, 200, 150), QStringLiteral("Editor"), {}, ownerPid)};
  }

  FakeScreenCapture &capture() { return fake.screenCapture; }
  void log(const QString &what) { events.push_back({fake.queue.now(), what}); }

  // Each step writes down its arguments and does nothing else, except that recognition also keeps
  // its callback. The flash entry holds the rectangle on the screen next to the image size, so a
  // wrong scale shows in the text.
  CaptureCoordinator::Steps steps() {
    return {
        [this](const QRectF &rect, const QImage &captured) {
          log(QStringLiteral("flash %1 over %2x%3").arg(rectText(rect)).arg(captured.width()).arg(captured.height()));
        },
        [this](const QImage &image) { log(QStringLiteral("deliver %1x%2").arg(image.width()).arg(image.height())); },
        [this](const QImage &image, std::function<void()> done) {
          log(QStringLiteral("recognize %1x%2").arg(image.width()).arg(image.height()));
          // Kept and not called, which leaves recognition running until the test itself calls it.
          recognitionDone = std::move(done);
        },
        [this](const QString &text, const QString &symbol, double duration) {
          log(QStringLiteral("toast %1 [%2] %3s").arg(text, symbol).arg(duration));
        },
    };
  }

  // Setting the position alone sends no event. One poll interval has to pass for the session to
  // notice the move, so this also moves the clock, and tests take their reference time after the
  // last move.
  void moveTo(const QPointF &point) {
    fake.pointer.position = point;
    fake.queue.advance(SelectionSession::pollInterval);
  }
  void mouse(InputEvent::Type type) {
    InputEvent event;
    event.type = type;
    // The event happens where the pointer is now, so moveTo() has to come before the button
    // events.
    event.location = fake.pointer.position;
    fake.eventMonitor.send(event);
  }
  // Takes two poll intervals of virtual time, and the release at the end finishes the selection.
  // Its completion is still queued on return.
  void drag(const QPointF &from, const QPointF &to) {
    moveTo(from);
    mouse(InputEvent::leftMouseDown);
    moveTo(to);
    mouse(InputEvent::leftMouseUp);
  }
  void pressEscape() { fake.eventMonitor.keyDown(KeyCodes::escape); }
  void clickPickedWindow() {
    // (150, 400) lies inside the window's 100 to 300 across and 350 to 500 up. Press and release
    // share this point, which makes it a click and not a drag.
    moveTo(QPointF(150, 400));
    mouse(InputEvent::leftMouseDown);
    mouse(InputEvent::leftMouseUp);
  }
  // Lets the selection's completion run and records the moment it did.
  double finishTurn() {
    // Runs what is already due, so the time returned is the one at which the completion ran, and
    // the settle delays are counted from it.
    fake.queue.runPending();
    return fake.queue.now();
  }

  // The order of these members matters: each is built from ones above it, and the coordinator goes
  // first on destruction, while the log its steps write to still exists. The constructor body runs
  // after all of them are built, so the coordinator gets to see the screens and windows set there
  // only by asking at the time of a trigger.
  FakeDesktop fake;
  HotKeyManager hotKeys{fake.hotKeys};
  Settings settings{fake.preferences, fake.loginItem, hotKeys, fake.eventMonitor, fake.sound};
  ScreenGrabber grabber{fake.screenCapture, settings, ownPid};
  std::vector<Event> events;
  std::function<void()> recognitionDone;
  CaptureCoordinator coordinator{DesktopServices::coordinator(fake.desktop), grabber, steps()};
};

TEST_F(CaptureCoordinatorTest, AreaBringsThePreviousApplicationBackWaitsThenGrabsFlashesAndDelivers) {
  coordinator.perform(HotKeyAction::area);
  ASSERT_NE(coordinator.session(), nullptr);
  EXPECT_EQ(coordinator.session()->mode(), SelectionSession::Mode::area);
  EXPECT_FALSE(coordinator.session()->title());
  drag(QPointF(100, 100), QPointF(300, 250));
  // The zero point for the times below. The previous application comes back at t itself, and the
  // grab follows 180 ms later.
  const double t = finishTurn();

  EXPECT_EQ(coordinator.session(), nullptr);
  // The area is remembered when the selection completes, before the grab has run, so it does not
  // depend on the outcome of the capture.
  EXPECT_EQ(coordinator.lastArea(), (CaptureCoordinator::LastArea{QRectF(100, 100, 200, 150), 1}));
  fake.queue.advance(0.179);
  EXPECT_TRUE(capture().requests.empty()) << "no grab before 180 ms";
  fake.queue.advance(0.001);
  // Runs what the delayed grab may have queued for this same instant, without moving the clock
  // past t + 0.18.
  fake.queue.runPending();
  EXPECT_EQ(events, (std::vector<Event>{{t, "activate 100 window 5"},
                                        {t + 0.18, "flash 100,100 200x150 over 200x150"},
                                        {t + 0.18, "deliver 200x150"}}));
  ASSERT_EQ(capture().requests.size(), 1U);
  EXPECT_EQ(capture().requests[0].filter.displayID, 1U);
  EXPECT_EQ(capture().requests[0].configuration.sourceRect, QRectF(100, 100, 200, 150));
}

// Where the area comes cut from the picture shown at the trigger, it is delivered as it is
// at once: nothing is read from the screen again.
TEST_F(CaptureCoordinatorTest, AnAreaCutFromTheFrozenPictureIsDeliveredWithoutAGrab) {
  fake.screenSnapshot.compositing = false;
  fake.screenSnapshot.fromPicture = true;
  coordinator.perform(HotKeyAction::area);
  drag(QPointF(100, 100), QPointF(300, 250));
  const double t = finishTurn();
  // Runs far past the 180 ms settle delay, so a grab that was merely late would still be caught by
  // the next check.
  fake.queue.advance(1);
  EXPECT_TRUE(capture().requests.empty());
  EXPECT_EQ(events,
            (std::vector<Event>{
                {t, "activate 100 window 5"}, {t, "flash 100,100 200x150 over 200x150"}, {t, "deliver 200x150"}}));
  EXPECT_EQ(coordinator.lastArea(), (CaptureCoordinator::LastArea{QRectF(100, 100, 200, 150), 1}));
}

// The same for a window: its owner need not come forward, and nothing is grabbed.
TEST_F(CaptureCoordinatorTest, AWindowCutFromTheFrozenPictureIsDeliveredWithoutAGrab) {
  fake.screenSnapshot.compositing = false;
  fake.screenSnapshot.fromPicture = true;
  coordinator.perform(HotKeyAction::window);
  clickPickedWindow();
  const double t = finishTurn();
  fake.queue.advance(1);
  EXPECT_TRUE(capture().requests.empty());
  // Differs from a grabbed window in two ways: process 200 is never activated, and the previous
  // application returns before the flash instead of after delivery.
  EXPECT_EQ(events,
            (std::vector<Event>{
                {t, "activate 100 window 5"}, {t, "flash 100,350 200x150 over 200x150"}, {t, "deliver 200x150"}}));
  EXPECT_FALSE(coordinator.lastArea());
}

TEST_F(CaptureCoordinatorTest, TextSelectionIsTitledRecognizedNotDeliveredAndBecomesTheLastArea) {
  coordinator.perform(HotKeyAction::ocr);
  ASSERT_NE(coordinator.session(), nullptr);
  EXPECT_EQ(coordinator.session()->title(), QStringLiteral("Recognize text"));
  // Lies on the second screen, so the remembered area must carry display 2, and the 100x40
  // rectangle must arrive as 200x80.
  drag(QPointF(850, 100), QPointF(950, 140));
  const double t = finishTurn();
  fake.queue.advance(CaptureCoordinator::areaSettleDelay);
  fake.queue.runPending();
  EXPECT_EQ(events, (std::vector<Event>{{t, "activate 100 window 5"},
                                        {t + 0.18, "flash 850,100 100x40 over 200x80"},
                                        {t + 0.18, "recognize 200x80"}}));
  EXPECT_EQ(coordinator.lastArea(), (CaptureCoordinator::LastArea{QRectF(850, 100, 100, 40), 2}));

  // A repeat captures the same rectangle again, as an image, at once and without activation.
  events.clear();
  // A repeat opens no selection, so its flash and delivery are expected at r itself, without the
  // 180 ms an area waits after its overlay.
  const double r = fake.queue.now();
  coordinator.perform(HotKeyAction::repeatArea);
  fake.queue.runPending();
  EXPECT_EQ(events, (std::vector<Event>{{r, "flash 850,100 100x40 over 200x80"}, {r, "deliver 200x80"}}));
  ASSERT_EQ(capture().requests.size(), 2U);
  // The whole configuration is compared, so a repeat that changed the rectangle or any other part
  // of the request would fail here.
  EXPECT_EQ(capture().requests[1].configuration, capture().requests[0].configuration);
  EXPECT_EQ(capture().requests[1].filter.displayID, 2U);
  EXPECT_EQ(coordinator.lastArea(), (CaptureCoordinator::LastArea{QRectF(850, 100, 100, 40), 2}));
}

TEST_F(CaptureCoordinatorTest, WindowBringsItsOwnerForwardGrabsItThenRestoresThePreviousApplication) {
  coordinator.perform(HotKeyAction::window);
  ASSERT_NE(coordinator.session(), nullptr);
  EXPECT_EQ(coordinator.session()->mode(), SelectionSession::Mode::window);
  clickPickedWindow();
  const double t = finishTurn();
  fake.queue.advance(0.219);
  EXPECT_TRUE(capture().requests.empty()) << "no grab before 220 ms";
  fake.queue.advance(0.001);
  fake.queue.runPending();
  // The order is the reverse of an area's: the owner comes forward first, the window is grabbed
  // 220 ms later, and the previous application returns only once the image is delivered. Restoring
  // it earlier could put it in front of the window being captured.
  EXPECT_EQ(events, (std::vector<Event>{{t, "activate 200 window 77"},
                                        {t + 0.22, "flash 100,350 200x150 over 200x150"},
                                        {t + 0.22, "deliver 200x150"},
                                        {t + 0.22, "activate 100 window 5"}}));
  ASSERT_EQ(capture().requests.size(), 1U);
  EXPECT_EQ(capture().requests[0].filter.kind, CaptureFilter::Kind::window);
  EXPECT_EQ(capture().requests[0].filter.windowID, pickedWindow);
  EXPECT_FALSE(coordinator.lastArea()) << "a window leaves the last area alone";
}

TEST_F(CaptureCoordinatorTest, WindowWhereTheDesktopTellsNoWindowPlacesSaysSoAndSelectsAnAreaInstead) {
  // No list at all, which is different from an empty one: it means the desktop cannot say where
  // windows are, and it turns the trigger into an area selection.
  fake.windowList.records = std::nullopt;
  const double start = fake.queue.now();
  coordinator.perform(HotKeyAction::window);
  ASSERT_NE(coordinator.session(), nullptr);
  EXPECT_EQ(coordinator.session()->mode(), SelectionSession::Mode::area);
  drag(QPointF(100, 100), QPointF(300, 250));
  const double t = finishTurn();
  fake.queue.advance(CaptureCoordinator::areaSettleDelay);
  fake.queue.runPending();
  // The notice bears the time of the trigger, as it comes before the user starts to select. From
  // the drag on, the log is that of an ordinary area, with the 180 ms delay and not the window's
  // 220 ms.
  EXPECT_EQ(events, (std::vector<Event>{
                        {start, "toast This desktop does not tell where its windows are: select an area instead "
                                "[exclamationmark.circle] 2.5s"},
                        {t, "activate 100 window 5"},
                        {t + 0.18, "flash 100,100 200x150 over 200x150"},
                        {t + 0.18, "deliver 200x150"}}));
  ASSERT_EQ(capture().requests.size(), 1U);
  EXPECT_EQ(capture().requests[0].filter.kind, CaptureFilter::Kind::display);
  EXPECT_EQ(coordinator.lastArea(), (CaptureCoordinator::LastArea{QRectF(100, 100, 200, 150), 1}));
}

TEST_F(CaptureCoordinatorTest, TextFromAWindowRestoresThePreviousApplicationOnlyAfterRecognition) {
  // A text capture goes through an area selection; switching to window mode with Space
  // picks a window instead.
  coordinator.perform(HotKeyAction::ocr);
  // Space changes the mode of the open session but not what the capture is for: the picked window
  // still goes to recognition and not to delivery.
  fake.eventMonitor.keyDown(KeyCodes::space);
  clickPickedWindow();
  const double t = finishTurn();
  fake.queue.advance(CaptureCoordinator::windowSettleDelay);
  fake.queue.runPending();
  // Must stop the test when nothing was stored, because calling an empty std::function throws.
  ASSERT_TRUE(recognitionDone);
  EXPECT_EQ(events.back(), (Event{t + 0.22, "recognize 200x150"}));
  fake.queue.advance(1.5);
  recognitionDone();
  // The restore waits for the callback: 0.22 s of settling and 1.5 s of recognition make t + 1.72.
  // Had it come straight after the grab, it would be logged at t + 0.22.
  EXPECT_EQ(events.back(), (Event{t + 1.72, "activate 100 window 5"}));
}

TEST_F(CaptureCoordinatorTest, AWindowWhoseOwnerQuitIsNotActivatedAndFailsWithTheGrabbersMessage) {
  // The window stays in the window list, so it can still be clicked. Only its process, and on the
  // next line its entry in the capture content, are gone: the first prevents the activation, the
  // second makes the grab fail.
  fake.applications.running.erase(ownerPid);
  capture().content.windows.clear();
  coordinator.perform(HotKeyAction::window);
  clickPickedWindow();
  const double t = finishTurn();
  fake.queue.advance(CaptureCoordinator::windowSettleDelay);
  fake.queue.runPending();
  // No "activate 200" comes first, yet the 220 ms wait is kept. The previous application is
  // restored after a failure too, so the user is not left without it.
  EXPECT_EQ(events, (std::vector<Event>{{t + 0.22, "toast Capture failed: The window is no longer available. "
                                                   "[exclamationmark.triangle.fill] 4s"},
                                        {t + 0.22, "activate 100 window 5"}}));
}

TEST_F(CaptureCoordinatorTest, ATriggerWhileTheOverlayIsUpOnlyCancelsIt) {
  for (const HotKeyAction action : HotKeyAction::allCases()) {
    SCOPED_TRACE(action.rawValue().toStdString());
    events.clear();
    coordinator.perform(HotKeyAction::area);
    // This pointer is used again after the cancel. It stays valid there because the coordinator
    // lets go of a finished session only in the queued completion, and the queue has not run yet.
    SelectionSession *session = coordinator.session();
    ASSERT_NE(session, nullptr);
    coordinator.perform(action);
    EXPECT_TRUE(session->isFinished());
    EXPECT_TRUE(session->windows().empty());
    // Longer than the three-second countdown and both settle delays, so any capture wrongly
    // started by the second trigger would have shown up by now.
    fake.queue.advance(5);
    EXPECT_EQ(coordinator.session(), nullptr);
    // The time is taken from the log itself, so only the text and the number of entries are
    // checked. The test for empty avoids indexing an empty log; the comparison then fails on size
    // instead.
    EXPECT_EQ(events, (std::vector<Event>{{events.empty() ? 0 : events[0].time, "activate 100 window 5"}}));
    EXPECT_TRUE(capture().requests.empty());
  }
}

TEST_F(CaptureCoordinatorTest, EscapeRestoresThePreviousApplicationUnlessItIsThisOne) {
  coordinator.perform(HotKeyAction::area);
  pressEscape();
  const double t = finishTurn();
  EXPECT_EQ(events, (std::vector<Event>{{t, "activate 100 window 5"}}));

  events.clear();
  // With this program itself in front at the trigger there is no other application to go back to,
  // so cancelling must log nothing.
  fake.applications.frontmost = RunningApplication{ownPid, 9};
  coordinator.perform(HotKeyAction::window);
  pressEscape();
  fake.queue.advance(1);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(coordinator.session(), nullptr);
}

TEST_F(CaptureCoordinatorTest, ATriggerAfterTheSelectionEndedButBeforeItsCompletionRanIsDropped) {
  coordinator.perform(HotKeyAction::area);
  drag(QPointF(100, 100), QPointF(300, 250));
  // Finished but not yet cleared: the release has ended the selection, while its completion still
  // waits in the queue.
  ASSERT_TRUE(coordinator.session()->isFinished());
  coordinator.perform(HotKeyAction::window); // finds the session still set: no effect
  const double t = finishTurn();
  // The window trigger was dropped, not put off: no new session appears once the old one is
  // cleared, and the area's own capture runs undisturbed.
  EXPECT_EQ(coordinator.session(), nullptr);
  fake.queue.advance(CaptureCoordinator::areaSettleDelay);
  fake.queue.runPending();
  EXPECT_EQ(events, (std::vector<Event>{{t, "activate 100 window 5"},
                                        {t + 0.18, "flash 100,100 200x150 over 200x150"},
                                        {t + 0.18, "deliver 200x150"}}));
}

TEST_F(CaptureCoordinatorTest, ATriggerDuringTheWaitAfterASelectionStartsNormally) {
  coordinator.perform(HotKeyAction::area);
  drag(QPointF(100, 100), QPointF(300, 250));
  // The completion has run here, so the session is cleared and only the delayed grab is
  // outstanding. That is what separates this case from the one before, where the trigger was
  // dropped.
  finishTurn();
  coordinator.perform(HotKeyAction::area);
  ASSERT_NE(coordinator.session(), nullptr);
  EXPECT_FALSE(coordinator.session()->isFinished());
  fake.queue.advance(CaptureCoordinator::areaSettleDelay);
  fake.queue.runPending();
  EXPECT_EQ(capture().requests.size(), 1U) << "the first capture still goes ahead";
}

TEST_F(CaptureCoordinatorTest, FullScreenTakesTheScreenUnderThePointerWithoutCountdown) {
  // On the second screen, since 1000 lies between 800 and 1440. Its 640x480 at scale 2 gives the
  // 1280x960 image.
  fake.pointer.position = QPointF(1000, 300);
  const double t = fake.queue.now();
  coordinator.perform(HotKeyAction::fullscreen);
  fake.queue.runPending();
  EXPECT_EQ(events, (std::vector<Event>{{t, "flash 800,0 640x480 over 1280x960"}, {t, "deliver 1280x960"}}));
  ASSERT_EQ(capture().requests.size(), 1U);
  EXPECT_EQ(capture().requests[0].configuration.sourceRect, QRectF(800, 0, 640, 480));
  EXPECT_FALSE(coordinator.lastArea());

  // Off every screen the main screen is taken; with no screen at all, nothing happens.
  events.clear();
  // Left of and above both screens, so no screen contains it and the 800x600 main one is expected.
  fake.pointer.position = QPointF(-50, 700);
  coordinator.perform(HotKeyAction::fullscreen);
  fake.queue.runPending();
  EXPECT_EQ(events.back().what, QStringLiteral("deliver 800x600"));
  events.clear();
  // Without a screen there is nothing to fall back on. The trigger has to end quietly, without
  // even a notice.
  fake.screens.list.clear();
  coordinator.perform(HotKeyAction::fullscreen);
  fake.queue.advance(1);
  EXPECT_TRUE(events.empty());
}

TEST_F(CaptureCoordinatorTest, DelayedCountsDownThenTakesTheScreenThePointerIsOnAtTheEnd) {
  const double t = fake.queue.now();
  coordinator.perform(HotKeyAction::delayed);
  // Checked before the queue runs, so the notice must come from perform() itself. Its 3 s on
  // screen match the countdown.
  EXPECT_EQ(events, (std::vector<Event>{{t, "toast Capturing in 3 seconds… [timer] 3s"}}));
  fake.queue.advance(1);
  fake.pointer.position = QPointF(900, 50); // moved to the second screen during the wait
  // Together 2.999 s have passed, one millisecond short of the capture; the next advance completes
  // the three seconds.
  fake.queue.advance(1.999);
  EXPECT_TRUE(capture().requests.empty());
  fake.queue.advance(0.001);
  fake.queue.runPending();
  // Display 2 proves that the pointer is read at the end. Read at the trigger, when it was at
  // (100, 100), it would have given an 800x600 image.
  EXPECT_EQ(events, (std::vector<Event>{{t, "toast Capturing in 3 seconds… [timer] 3s"},
                                        {t + 3, "flash 800,0 640x480 over 1280x960"},
                                        {t + 3, "deliver 1280x960"}}));
  EXPECT_TRUE(fake.applications.activated.empty());
}

TEST_F(CaptureCoordinatorTest, TwoDelayedCapturesRunSideBySide) {
  coordinator.perform(HotKeyAction::delayed);
  fake.queue.advance(1);
  coordinator.perform(HotKeyAction::delayed);
  // The first countdown ends at 3 s and the second, begun at 1 s, ends at 4 s, which is exactly
  // where the clock now stands. A second trigger must neither replace the first nor be ignored.
  fake.queue.advance(3);
  EXPECT_EQ(capture().requests.size(), 2U);
}

TEST_F(CaptureCoordinatorTest, RepeatWithoutAnAreaOrWithItsDisplayGoneSaysSo) {
  // Time 0 is the start of the fake clock: nothing has advanced it before the first trigger. The
  // later check reuses only the text, with the time of that moment.
  const Event notice{0, "toast No previous area yet [exclamationmark.circle] 2.5s"};
  coordinator.perform(HotKeyAction::repeatArea);
  EXPECT_EQ(events, std::vector<Event>{notice});

  coordinator.perform(HotKeyAction::area);
  drag(QPointF(850, 100), QPointF(950, 200));
  fake.queue.advance(1);
  events.clear();
  fake.screens.list.pop_back(); // the second display is unplugged
  coordinator.perform(HotKeyAction::repeatArea);
  EXPECT_EQ(events, (std::vector<Event>{{fake.queue.now(), notice.what}}));
  // Still the one request of the area itself: a vanished display must not lead to capturing the
  // same rectangle on another. The area is kept all the same.
  EXPECT_EQ(capture().requests.size(), 1U);
  EXPECT_TRUE(coordinator.lastArea());
}

TEST_F(CaptureCoordinatorTest, AFailedGrabShowsItsReasonAndKeepsTheArea) {
  capture().captureFailure = CaptureFailure{QStringLiteral("The X server refused.")};
  coordinator.perform(HotKeyAction::area);
  drag(QPointF(100, 100), QPointF(300, 250));
  const double t = finishTurn();
  fake.queue.advance(CaptureCoordinator::areaSettleDelay);
  fake.queue.runPending();
  EXPECT_EQ(events.back(),
            (Event{t + 0.18, "toast Capture failed: The X server refused. [exclamationmark.triangle.fill] 4s"}));
  EXPECT_TRUE(coordinator.lastArea());

  capture().captureFailure.reset();
  // Display 1 is still among the screens but no longer in the capture content. The repeat
  // therefore gets past the coordinator's own check and fails in the grabber, with a different
  // message from that for a missing area.
  capture().content.displays = {{2}};
  coordinator.perform(HotKeyAction::repeatArea);
  fake.queue.runPending();
  EXPECT_EQ(events.back().what,
            QStringLiteral("toast Capture failed: The display could not be found. [exclamationmark.triangle.fill] 4s"));
}

TEST_F(CaptureCoordinatorTest, MissingPermissionPromptsOnceThenExplainsOnEveryTrigger) {
  fake.permission.granted = false;
  fake.permission.link = QUrl(QStringLiteral("settings://privacy/screen-capture"));
  // The first refusal makes only the system request. Our own alert is held back until the next
  // trigger, so the user does not get two dialogs at once.
  coordinator.perform(HotKeyAction::area);
  EXPECT_EQ(fake.permission.requests, 1);
  EXPECT_TRUE(fake.permission.alerts.empty());
  EXPECT_TRUE(coordinator.requestedPermission());

  for (const HotKeyAction action : HotKeyAction::allCases()) {
    coordinator.perform(action);
  }
  EXPECT_EQ(fake.permission.requests, 1);
  // One alert for each of the six actions, while the request count stays at 1. The very first
  // trigger added none.
  ASSERT_EQ(fake.permission.alerts.size(), 6U);
  const ScreenCapturePermission::Alert &alert = fake.permission.alerts.front();
  EXPECT_EQ(alert.messageText, QStringLiteral("Vistel may not take screenshots"));
  EXPECT_EQ(alert.informativeText, fake.permission.words.howToAllow) << "the desktop says how";
  EXPECT_EQ(alert.firstButton, QStringLiteral("Open Privacy Settings"));
  EXPECT_EQ(alert.secondButton, QStringLiteral("Cancel"));
  fake.queue.advance(5);
  EXPECT_EQ(coordinator.session(), nullptr);
  EXPECT_TRUE(events.empty()) << "no countdown, notice or capture without permission";
  EXPECT_TRUE(fake.workspace.opened.empty()) << "Cancel opens nothing";

  fake.permission.response = ScreenCapturePermission::AlertResponse::firstButton;
  coordinator.perform(HotKeyAction::fullscreen);
  // Exactly one link in all: the six alerts answered before this one opened nothing, and this
  // answer opens the page once.
  EXPECT_EQ(fake.workspace.opened, std::vector<QUrl>{*fake.permission.link});

  fake.permission.granted = true; // asked afresh each time
  coordinator.perform(HotKeyAction::fullscreen);
  fake.queue.runPending();
  // The single request belongs to the trigger after the grant. Opening the settings page did not
  // start a capture by itself.
  EXPECT_EQ(capture().requests.size(), 1U);
}

TEST_F(CaptureCoordinatorTest, MissingPermissionAlertOnlyExplainsWhereTheDesktopHasNoSettingsPage) {
  fake.permission.granted = false;
  fake.permission.words = {std::nullopt, QStringLiteral("Ask your administrator."), std::nullopt, QString()};
  fake.permission.response = ScreenCapturePermission::AlertResponse::firstButton;
  coordinator.perform(HotKeyAction::area);
  // The first trigger uses up the system request, so it takes a second one to reach the alert.
  coordinator.perform(HotKeyAction::area);
  ASSERT_EQ(fake.permission.alerts.size(), 1U);
  const ScreenCapturePermission::Alert &alert = fake.permission.alerts.front();
  EXPECT_EQ(alert.informativeText, QStringLiteral("Ask your administrator."));
  EXPECT_EQ(alert.firstButton, QStringLiteral("OK"));
  EXPECT_TRUE(alert.secondButton.isEmpty());
  // The answer is the first button, as in the test before, but here that button is OK and merely
  // closes the alert.
  EXPECT_TRUE(fake.workspace.opened.empty());
}

TEST_F(CaptureCoordinatorTest, ACompletionAfterTheCoordinatorIsGoneDoesNothing) {
  auto transient = std::make_unique<CaptureCoordinator>(DesktopServices::coordinator(fake.desktop), grabber, steps());
  transient->perform(HotKeyAction::area);
  // Even the restore of the previous application must not happen, so the queued completion has to
  // notice that its coordinator is gone before it touches anything of it.
  transient.reset(); // finishes its session; the completion is still queued
  fake.queue.advance(1);
  EXPECT_TRUE(events.empty());
}

// The first selection's windows are made ahead, hidden, and the selection shows those.
TEST_F(CaptureCoordinatorTest, PreparingMakesTheFirstSelectionsWindowsAheadAndShowsNothing) {
  // Collects the windows by address, so two equal sets mean the very same windows, with none added
  // and none destroyed in between.
  const auto windows = [] {
    std::set<QWidget *> all;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
      all.insert(widget);
    }
    return all;
  };
  // Windows from elsewhere in the process may already exist, so the count is compared with this
  // starting set: two screens must add exactly two.
  const std::set<QWidget *> before = windows();
  coordinator.prepareSelection();
  EXPECT_EQ(fake.screenSnapshot.prepared, 1);
  std::set<QWidget *> prepared = windows();
  EXPECT_EQ(prepared.size(), before.size() + fake.screens.list.size()) << "one overlay window for each screen";
  EXPECT_TRUE(std::none_of(prepared.begin(), prepared.end(), [](QWidget *w) { return w->isVisible(); }));
  EXPECT_TRUE(fake.screenSnapshot.taken.empty()) << "no picture is taken for a selection yet";

  coordinator.perform(HotKeyAction::area);
  ASSERT_NE(coordinator.session(), nullptr);
  EXPECT_EQ(windows(), prepared) << "the selection shows the windows made ahead";
  // Called again while the selection is open, where preparing anew could disturb the windows in
  // use; the count therefore stays at 1.
  coordinator.prepareSelection();
  EXPECT_EQ(fake.screenSnapshot.prepared, 1) << "an open selection is left alone";
  // Ends the selection, so the fixture is not torn down with one still open.
  pressEscape();
}

} // namespace
