// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "selection/SelectionSession.h"

#include "hotkeys/KeyCombo.h"
#include "platform/Cursors.h"
#include "platform/HotKeyService.h"
#include "platform/InputEvent.h"
#include "platform/InputGrab.h"
#include "platform/KeyCodes.h"
#include "platform/ModifierFlags.h"
#include "platform/Pointer.h"
#include "platform/ScreenSnapshot.h"
#include "platform/Screens.h"
#include "platform/Surfaces.h"
#include "selection/CameraCursor.h"
#include "selection/FrozenArea.h"
#include "selection/OverlayPool.h"
#include "selection/OverlayView.h"
#include "selection/OverlayWindow.h"

#include <algorithm>
#include <cmath>

namespace {

// The events the session takes for itself while it runs.
constexpr uint64_t monitoredEvents =
    InputEvent::maskOf(InputEvent::leftMouseDown) | InputEvent::maskOf(InputEvent::leftMouseUp) |
    InputEvent::maskOf(InputEvent::rightMouseDown) | InputEvent::maskOf(InputEvent::keyDown) |
    InputEvent::maskOf(InputEvent::keyUp) | InputEvent::maskOf(InputEvent::otherMouseDown);

// Half away from zero, as the selection's corners are rounded.
double roundHalfAway(double value) {
  return std::round(value);
}

} // namespace

// The pointer is read once here so that the first poll has a position to compare with. self_ owns
// only a small cell holding this pointer, not the session: callbacks keep a weak reference to the
// cell and find it gone once the session is destroyed.
SelectionSession::SelectionSession(Services services, std::shared_ptr<OverlayPool> overlays, Mode mode,
                                   std::optional<QString> title, Completion completion)
    : services_(services), overlays_(std::move(overlays)), title_(std::move(title)), mode_(mode),
      mouse_(services.pointer.location()), lastMouse_(mouse_), completion_(std::move(completion)),
      self_(std::make_shared<SelectionSession *>(this)) {}

SelectionSession::~SelectionSession() {
  // Dropped before anything is unhooked, so a callback that still arrives fails its lock and does
  // not touch a dying session. The completion is not run from here.
  self_.reset();
  stopListening();
}

void SelectionSession::begin() {
  // Read once: hovering and picking test against this list for the whole session, so a window that
  // moves later is still found at its recorded frame.
  windowList_ = WindowInfo::onScreen(services_.windowList);

  const std::vector<ScreenInfo> screens = services_.screens.screens();
  // Without a compositing manager a translucent window shows black: lay the screen as it
  // is now under each overlay instead. Every picture is taken before any overlay shows.
  const bool pictureNeeded = !services_.screenSnapshot.composites();
  const bool areasFromPicture = services_.screenSnapshot.selectsFromPicture();
  std::vector<QImage> backdrops;
  backdrops.reserve(screens.size());
  for (const ScreenInfo &screenInfo : screens) {
    backdrops.push_back(pictureNeeded || areasFromPicture ? services_.screenSnapshot.take(screenInfo.frame) : QImage());
    if (areasFromPicture) {
      // QImage shares its pixels between copies, so this entry stays valid when the backdrop is
      // moved into its window below.
      frozen_.emplace_back(screenInfo.displayID, backdrops.back());
    }
  }
  std::vector<std::unique_ptr<OverlayWindow>> list;
  for (size_t i = 0; i < screens.size(); ++i) {
    auto window = overlays_->take(screens[i], !pictureNeeded);
    window->present(*this, screens[i], std::move(backdrops[i]), services_.surfaces);
    list.push_back(std::move(window));
  }
  // Set before the monitor is added, since handling an event redraws or closes the windows held
  // here.
  windows_ = std::move(list);
  // Listening before any overlay shows: showing one may deliver input that is already
  // waiting (a Wayland client reads its events while it maps a window), and a click on
  // an overlay belongs to the session from its first frame.
  std::weak_ptr<SelectionSession *> weak = self_;
  const MonitorToken token = services_.eventMonitor.addLocalMonitor(monitoredEvents, [weak](const InputEvent &event) {
    const auto session = weak.lock();
    return session ? (*session)->handle(event) : true;
  });
  // A zero token is not kept, so stopListening() has no monitor to remove in that case.
  if (token != 0) {
    monitor_ = token;
  }
  for (const auto &window : windows_) {
    window->show();
  }

  if (!windows_.empty()) {
    const QPointF pointer = services_.pointer.location();
    // The overlay under the pointer takes the input; when the pointer is in none of the frames,
    // the first overlay does.
    auto key = std::find_if(windows_.begin(), windows_.end(),
                            [&](const auto &window) { return rectContainsPoint(window->frame(), pointer); });
    OverlayWindow &keyWindow = key != windows_.end() ? **key : *windows_.front();
    services_.inputGrab.take(keyWindow);
    inputTaken_ = true;
  }

  timer_ = services_.mainQueue.repeatEvery(pollInterval, [weak] {
    if (const auto session = weak.lock()) {
      (*session)->tick();
    }
  });
  // Sets the cursor and the hovered window at once instead of waiting for the first poll.
  tick();
}

// Each part is undone only if it is in place and is then marked as gone, so finish() and the
// destructor can both call this, in either state.
void SelectionSession::stopListening() {
  if (timer_) {
    timer_->cancel();
    timer_.reset();
  }
  if (monitor_) {
    services_.eventMonitor.removeMonitor(*monitor_);
    monitor_.reset();
  }
  if (inputTaken_) {
    services_.inputGrab.release();
    inputTaken_ = false;
  }
}

void SelectionSession::finish(Result result) {
  if (finished_) {
    return;
  }
  // Set before the teardown, so a second call made while the windows hide or close returns at
  // once.
  finished_ = true;
  stopListening();
  // The pictures can go now: `result` already carries the pixels cut from them.
  frozen_.clear();
  for (const auto &window : windows_) {
    window->hide();
    window->close();
  }
  // A separate pass, because retire() expects a window that is already hidden.
  for (const auto &window : windows_) {
    window->retire();
  }
  // Kept for the next session on a later turn: this may run while one of them is
  // handling an event.
  auto closed = std::make_shared<std::vector<std::unique_ptr<OverlayWindow>>>(std::move(windows_));
  windows_.clear();
  // The task holds its own references to the pool and the windows, so it works even if the session
  // is destroyed first. The shared pointer keeps the lambda copyable, which a captured vector of
  // unique pointers would not.
  services_.mainQueue.post([overlays = overlays_, closed] { overlays->keep(std::move(*closed)); });
  services_.cursors.setArrow();
  Completion completion = std::move(completion_);
  // A moved-from std::function has an unspecified value, so it is emptied explicitly.
  completion_ = nullptr;
  services_.mainQueue.post([completion = std::move(completion), result = std::move(result)] {
    if (completion) {
      completion(result);
    }
  });
}

// Every monitored event stops here: none reaches a window while the session runs.
bool SelectionSession::handle(const InputEvent &event) {
  switch (event.type) {
  case InputEvent::leftMouseDown:
    mouseDown(event.location);
    break;
  case InputEvent::leftMouseUp:
    mouseUp(event.location);
    break;
  case InputEvent::keyDown:
    if (event.key.keyCode == KeyCodes::escape || isCaptureShortcut(event.key)) {
      finish(Result::cancelled());
    } else if (event.key.keyCode == KeyCodes::space && !event.key.isRepeat) {
      if (!anchor_) {
        toggleMode();
      } else {
        spaceHeld_ = true;
      }
    }
    break;
  case InputEvent::keyUp:
    if (event.key.keyCode == KeyCodes::space) {
      spaceHeld_ = false;
    }
    break;
  case InputEvent::rightMouseDown:
  case InputEvent::otherMouseDown:
    finish(Result::cancelled());
    break;
  default:
    break;
  }
  return false;
}

// While the overlay holds the keyboard the desktop delivers no hot key: a capture
// shortcut arrives here as a plain key press, and ends the session as its trigger would.
bool SelectionSession::isCaptureShortcut(const KeyEvent &key) const {
  return services_.hotKeys.isRegistered(key.keyCode, KeyCombo::carbonModifiers(key.modifierFlags));
}

void SelectionSession::tick() {
  follow(services_.pointer.location());
}

void SelectionSession::follow(const QPointF &p) {
  // Compared before mouse_ is overwritten; a still pointer with no drag and the same hover causes
  // no redraw.
  bool changed = p != mouse_;
  mouse_ = p;

  if (anchor_ && dragScreen_) {
    const QRectF frame = dragScreen_->frame;
    if (!spaceHeld_ || !selection_) {
      resizeSelection(p, *anchor_, frame);
    } else {
      moveSelection(p, *anchor_, frame);
    }
    // While dragging every tick redraws, so Shift and Option show at once.
    changed = true;
  }
  // Updated only after the drag step, because moveSelection() measures its movement from the
  // previous position.
  lastMouse_ = p;

  if (mode_ == Mode::window) {
    const WindowInfo *found = WindowInfo::hitTest(windowList_, p);
    if (found != nullptr && (!hover_ || hover_->id != found->id)) {
      hover_ = *found;
      changed = true;
    } else if (found == nullptr && hover_) {
      hover_.reset();
      changed = true;
    }
  }

  if (mode_ == Mode::area) {
    services_.cursors.setCrosshair();
  } else {
    const CameraCursor &camera = CameraCursor::shared();
    services_.cursors.setImage(camera.image(), camera.hotSpot());
  }
  if (changed) {
    refresh();
  }
}

// Rebuilds the rectangle from the anchor on each call, so pressing or releasing a modifier takes
// effect without a trace of the earlier shape. With the anchor at (100, 100) and the pointer at
// (130.4, 90.2), dx is 30 and dy is -10, giving 30 × 10 at (100, 90). Shift makes it 30 × 30 at
// (100, 70), Option 60 × 20 at (70, 90), and both 60 × 60 at (70, 70).
void SelectionSession::resizeSelection(const QPointF &pointer, const QPointF &anchor, const QRectF &frame) {
  // A pointer that has left for another screen counts as being on the nearest edge of the drag's
  // screen.
  const double px = std::min(frame.x() + frame.width(), std::max(frame.x(), pointer.x()));
  const double py = std::min(frame.y() + frame.height(), std::max(frame.y(), pointer.y()));
  const double x = roundHalfAway(px);
  const double y = roundHalfAway(py);
  const double ax = roundHalfAway(anchor.x());
  const double ay = roundHalfAway(anchor.y());
  const uint64_t flags = services_.pointer.modifierFlags();
  double dx = x - ax;
  double dy = y - ay;
  if ((flags & ModifierFlags::shift) != 0) {
    const double side = std::max(std::abs(dx), std::abs(dy));
    dx = dx < 0 ? -side : side;
    dy = dy < 0 ? -side : side;
  }
  QRectF r;
  if ((flags & ModifierFlags::option) == 0) {
    r = QRectF(std::min(ax + dx, ax), std::min(ay + dy, ay), std::abs(dx), std::abs(dy));
  } else {
    r = QRectF(ax - std::abs(dx), ay - std::abs(dy), 2 * std::abs(dx), 2 * std::abs(dy));
  }
  // Cut off where a square or centred rectangle crosses the screen's edge.
  const double left = std::max(r.x(), frame.x());
  const double bottom = std::max(r.y(), frame.y());
  const double right = std::min(r.x() + r.width(), frame.x() + frame.width());
  const double top = std::min(r.y() + r.height(), frame.y() + frame.height());
  // Clipping may leave a Shift square no longer square: 40 × 40 at y = -30 on a screen starting at
  // y = 0 keeps only a height of 10.
  selection_ = right >= left && top >= bottom ? QRectF(left, bottom, right - left, top - bottom) : QRectF();
}

// Needs a selection, which follow() checks first. The step is limited so that the rectangle keeps
// its size and stops at the edge: at x = 950 and 40 wide on a screen ending at 1000, a move of 30
// becomes 10.
void SelectionSession::moveSelection(const QPointF &pointer, const QPointF &anchor, const QRectF &frame) {
  const QRectF s = *selection_;
  double mx = pointer.x() - lastMouse_.x();
  mx = std::max(mx, frame.x() - s.x());
  mx = std::min(mx, (frame.x() + frame.width()) - (s.x() + s.width()));
  double my = pointer.y() - lastMouse_.y();
  my = std::max(my, frame.y() - s.y());
  my = std::min(my, (frame.y() + frame.height()) - (s.y() + s.height()));
  // The anchor travels with the rectangle, so resizing after Space is released continues from the
  // moved corner.
  anchor_ = QPointF(anchor.x() + mx, anchor.y() + my);
  selection_ = s.translated(mx, my);
}

void SelectionSession::mouseDown(const QPointF &p) {
  mouse_ = p;
  lastMouse_ = p;
  // A window is picked on release, so the press only records the position.
  if (mode_ == Mode::window) {
    return;
  }
  anchor_ = p;
  // Fixed for the whole drag: the rectangle is held to this screen wherever the pointer goes.
  dragScreen_ = screen(p);
  selection_ = QRectF(p.x(), p.y(), 0, 0);
  refresh();
}

void SelectionSession::mouseUp(const QPointF &at) {
  if (mode_ == Mode::window) {
    // A click over no listed window leaves the session running.
    if (hover_) {
      const std::optional<ScreenInfo> on = screen(hover_->frame.center());
      // Only the part of the window on the screen under its centre can be cut from that screen's
      // picture.
      QImage picture = on ? frozenArea(hover_->frame.intersected(on->frame), *on) : QImage();
      finish(Result::window(*hover_, std::move(picture)));
    }
    return;
  }
  // A release without a press that began a drag is ignored.
  if (!anchor_ || !selection_ || !dragScreen_) {
    return;
  }
  // The area ends where the button went up, even when no poll has run since the last move.
  follow(at);
  if (selection_->width() >= minimumSide && selection_->height() >= minimumSide) {
    finish(Result::area(*selection_, *dragScreen_, frozenArea(*selection_, *dragScreen_)));
    return;
  }
  // Too small on either side, such as 3 × 200 or a plain click: the drag is dropped and the user
  // can start again.
  anchor_.reset();
  selection_.reset();
  refresh();
}

void SelectionSession::toggleMode() {
  mode_ = mode_ == Mode::area ? Mode::window : Mode::area;
  selection_.reset();
  hover_.reset();
  tick();
  // tick() redraws only when the pointer or hover changed, so the cleared selection and new mode
  // need a redraw of their own.
  refresh();
}

void SelectionSession::refresh() {
  for (const auto &window : windows_) {
    window->view().refresh();
  }
}

QImage SelectionSession::frozenArea(const QRectF &rect, const ScreenInfo &on) const {
  // Nothing is stored when areas are not selected from pictures, so the search then fails and the
  // result is a null image.
  const auto picture =
      std::find_if(frozen_.begin(), frozen_.end(), [&](const auto &frozen) { return frozen.first == on.displayID; });
  return picture != frozen_.end() ? FrozenArea::cut(picture->second, rect, on.frame) : QImage();
}

std::optional<ScreenInfo> SelectionSession::screen(const QPointF &point) const {
  return services_.screens.screenContaining(point);
}
