// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "capture/CaptureCoordinator.h"

#include "capture/Permissions.h"
#include "capture/ScreenGrabber.h"
#include "platform/MainQueue.h"
#include "platform/Pointer.h"
#include "platform/ScreenCapturePermission.h"
#include "platform/ScreenSnapshot.h"
#include "platform/Screens.h"
#include "platform/WindowListService.h"
#include "selection/OverlayPool.h"

namespace {

// Turns a shortcut's action into a picture or recognized text. perform() starts either an
// on-screen selection, whose result comes back through selectionFinished(), or a direct grab for
// the full screen and the repeated area. The paths that obtain an image meet in handOver(), which
// flashes it and passes it to the steps; a failed grab ends in a toast. While a selection is up,
// session_ holds it, and its presence makes the next trigger a cancel. The area last selected
// stays in lastArea_ for a later repeat.
const QString failureSymbol = QStringLiteral("exclamationmark.triangle.fill");
constexpr double failureDuration = 4;
const QString noticeSymbol = QStringLiteral("exclamationmark.circle");
constexpr double noticeDuration = 2.5;

} // namespace

// self_ holds a pointer to this object behind a shared handle. Session callbacks keep a weak copy,
// so they can tell whether the coordinator still exists. The overlay pool is shared too:
// prepareSelection() fills it and each session receives the same one.
CaptureCoordinator::CaptureCoordinator(Services services, ScreenGrabber &grabber, Steps steps)
    : services_(services), grabber_(grabber), steps_(std::move(steps)), overlays_(std::make_shared<OverlayPool>()),
      self_(std::make_shared<CaptureCoordinator *>(this)) {}

// The pointer in self_ is cleared before the session is finished. A result callback that runs from
// finish() then sees null and returns, instead of resetting session_ and reactivating an
// application halfway through destruction.
CaptureCoordinator::~CaptureCoordinator() {
  *self_ = nullptr;
  if (session_) {
    session_->finish(SelectionSession::Result::cancelled());
  }
}

void CaptureCoordinator::perform(HotKeyAction action) {
  // A trigger while the overlay is up only closes it.
  if (session_) {
    // The new action is dropped, not queued: pressing the window shortcut during an area selection
    // cancels that selection, and window mode needs a second press.
    session_->finish(SelectionSession::Result::cancelled());
    return;
  }
  switch (action) {
  case HotKeyAction::area:
    if (ensurePermission()) {
      startSelection(SelectionSession::Mode::area, Purpose::image);
    }
    break;
  case HotKeyAction::window:
    if (ensurePermission()) {
      startWindowSelection();
    }
    break;
  case HotKeyAction::fullscreen:
    // No permission check here, unlike the cases above: captureFullScreen() and repeatLastArea()
    // make their own.
    captureFullScreen(0);
    break;
  case HotKeyAction::ocr:
    if (ensurePermission()) {
      startSelection(SelectionSession::Mode::area, Purpose::text, tr("Recognize text"));
    }
    break;
  case HotKeyAction::repeatArea:
    repeatLastArea();
    break;
  case HotKeyAction::delayed:
    captureFullScreen(delayedCaptureSeconds);
    break;
  case HotKeyAction::search: // not a capture: the application shows its window
    break;
  }
}

// Gets the snapshot and the overlays ready ahead of a trigger, for the screens as they are now.
// With a selection up it does nothing, so the pool that session is using is left alone.
void CaptureCoordinator::prepareSelection() {
  if (session_) {
    return;
  }
  const SelectionSession::Services &selection = services_.selection;
  selection.screenSnapshot.prepare();
  overlays_->prepare(selection.screens.screens(), selection.screenSnapshot.composites(), selection.surfaces);
}

// Asked afresh on every trigger: the first refusal in a run prompts, later ones explain.
bool CaptureCoordinator::ensurePermission() {
  ScreenCapturePermission &permission = services_.permission;
  if (permission.preflight()) {
    return true;
  }
  // The trigger that prompts is given up even if the user agrees, because the outcome of request()
  // is not read here. The next trigger finds it through preflight().
  if (!requestedPermission_) {
    requestedPermission_ = true;
    permission.request();
    return false;
  }
  // The desktop says how access is allowed; without a settings page to open the alert
  // only explains.
  const ScreenCapturePermission::Wording words = permission.wording();
  const ScreenCapturePermission::Alert alert{tr("Vistel may not take screenshots"), words.howToAllow,
                                             words.openSettingsButton.value_or(tr("OK")),
                                             words.openSettingsButton ? tr("Cancel") : QString()};
  // The first button alone does not mean "open settings": without a settings page it is the plain
  // OK, so the label's presence is checked as well.
  if (permission.runAlert(alert) == ScreenCapturePermission::AlertResponse::firstButton && words.openSettingsButton) {
    Permissions::openScreenRecordingSettings(permission, services_.workspace);
  }
  return false;
}

void CaptureCoordinator::startWindowSelection() {
  // Some desktops (GNOME on Wayland) tell no program where their windows are.
  if (!services_.selection.windowList.onScreenWindows()) {
    steps_.showToast(tr("This desktop does not tell where its windows are: select an area instead"), noticeSymbol,
                     noticeDuration);
    startSelection(SelectionSession::Mode::area, Purpose::image);
    return;
  }
  startSelection(SelectionSession::Mode::window, Purpose::image);
}

void CaptureCoordinator::startSelection(SelectionSession::Mode mode, Purpose purpose, std::optional<QString> title) {
  // Read before the session begins, so it names the application the user was working in;
  // selectionFinished() gives the focus back to it.
  const std::optional<RunningApplication> previousApp = services_.applications.frontmostApplication();
  std::weak_ptr<CaptureCoordinator *> weakSelf = self_;
  session_ =
      std::make_unique<SelectionSession>(services_.selection, overlays_, mode, std::move(title),
                                         [weakSelf, purpose, previousApp](const SelectionSession::Result &result) {
                                           const std::shared_ptr<CaptureCoordinator *> self = weakSelf.lock();
                                           if (!self || *self == nullptr) {
                                             return;
                                           }
                                           CaptureCoordinator &coordinator = **self;
                                           coordinator.session_.reset();
                                           coordinator.selectionFinished(result, purpose, previousApp);
                                         });
  session_->begin();
}

// Handles the three outcomes: an area, a window, or neither when the selection was cancelled. The
// previous application returns at once for an area or a cancel, but only after the grab for a
// window that must be read from the screen.
void CaptureCoordinator::selectionFinished(const SelectionSession::Result &result, Purpose purpose,
                                           const std::optional<RunningApplication> &previousApp) {
  if (const SelectionSession::Result::Area *area = result.asArea()) {
    // Kept before the grab, so a repeat works even when this capture fails.
    lastArea_ = LastArea{area->rect, area->screen.displayID};
    reactivate(previousApp);
    const QRectF rect = area->rect;
    if (!area->picture.isNull()) {
      // What the user saw at the trigger: nothing left to read from the screen.
      handOver(rect, area->picture, purpose, [] {});
      return;
    }
    const ScreenInfo screen = area->screen;
    // The wait gives the reactivated application time to come forward before the pixels are read.
    // The closure holds copies of the rectangle and screen, since `area` points into a result that
    // need not outlive this call.
    services_.selection.mainQueue.postAfter(areaSettleDelay, [this, rect, screen, purpose] {
      grabber_.captureArea(rect, screen, [this, rect, purpose](const GrabResult &grabbed) {
        if (const QImage *image = std::get_if<QImage>(&grabbed)) {
          handOver(rect, *image, purpose, [] {});
        } else {
          showCaptureFailure(std::get<GrabFailure>(grabbed));
        }
      });
    });
  } else if (const WindowInfo *window = result.asWindow()) {
    if (const QImage picture = result.windowPicture(); !picture.isNull()) {
      // The window as the user saw it at the trigger, where that is what an area gives too.
      reactivate(previousApp);
      handOver(window->frame, picture, purpose, [] {});
      return;
    }
    // The window's owner comes forward for the grab (even this process); the previous
    // application returns after everything else.
    if (const std::optional<RunningApplication> owner =
            services_.applications.runningApplication(window->pid, window->id)) {
      services_.applications.activate(*owner);
    }
    const WindowInfo info = *window;
    services_.selection.mainQueue.postAfter(windowSettleDelay, [this, info, purpose, previousApp] {
      grabber_.captureWindow(info.id, [this, info, purpose, previousApp](const GrabResult &grabbed) {
        // Runs on both outcomes: handOver() receives it as `done`, and a failed grab calls it
        // after the toast.
        const auto restore = [this, previousApp] { reactivate(previousApp); };
        if (const QImage *image = std::get_if<QImage>(&grabbed)) {
          handOver(info.frame, *image, purpose, restore);
        } else {
          showCaptureFailure(std::get<GrabFailure>(grabbed));
          restore();
        }
      });
    });
  } else {
    // lastArea_ is untouched, so a cancelled selection does not lose the area to repeat.
    reactivate(previousApp);
  }
}

// Permission is settled at the trigger, before any wait. No session_ exists during the countdown,
// so another trigger does not cancel it but performs its own action.
void CaptureCoordinator::captureFullScreen(double delay) {
  if (!ensurePermission()) {
    return;
  }
  if (delay > 0) {
    // The count is cut to a whole number for the plural form: 3.0 reads as 3, and 2.5 would read
    // as 2. The toast still gets the full delay.
    steps_.showToast(tr("Capturing in %n seconds…", nullptr, static_cast<int>(delay)), QStringLiteral("timer"), delay);
  }
  // The screen is the one under the pointer when the wait is over.
  const auto capture = [this] {
    const std::optional<ScreenInfo> screen =
        services_.selection.screens.screenContaining(services_.selection.pointer.location());
    // With the pointer on no known screen the capture ends silently, without a toast.
    if (!screen) {
      return;
    }
    const QRectF frame = screen->frame;
    grabber_.captureArea(frame, *screen, [this, frame](const GrabResult &grabbed) {
      if (const QImage *image = std::get_if<QImage>(&grabbed)) {
        handOver(frame, *image, Purpose::image, [] {});
      } else {
        showCaptureFailure(std::get<GrabFailure>(grabbed));
      }
    });
  };
  if (delay > 0) {
    services_.selection.mainQueue.postAfter(delay, capture);
  } else {
    services_.selection.mainQueue.post(capture);
  }
}

void CaptureCoordinator::repeatLastArea() {
  if (!ensurePermission()) {
    return;
  }
  std::optional<ScreenInfo> screen;
  if (lastArea_) {
    for (const ScreenInfo &candidate : services_.selection.screens.screens()) {
      // Matched by display, not by position: an area drawn on a display that is now disconnected
      // finds no screen and gets the same notice as no area at all.
      if (candidate.displayID == lastArea_->displayID) {
        screen = candidate;
        break;
      }
    }
  }
  // A screen is found only when lastArea_ is set, so this check also guards the read of its
  // rectangle below.
  if (!screen) {
    steps_.showToast(tr("No previous area yet"), noticeSymbol, noticeDuration);
    return;
  }
  // The stored rectangle as it was drawn, even if the screens moved since; always an image.
  const QRectF rect = lastArea_->rect;
  grabber_.captureArea(rect, *screen, [this, rect](const GrabResult &grabbed) {
    if (const QImage *image = std::get_if<QImage>(&grabbed)) {
      handOver(rect, *image, Purpose::image, [] {});
    } else {
      showCaptureFailure(std::get<GrabFailure>(grabbed));
    }
  });
}

// Does nothing when no application was in front at the trigger, or when it was this process
// itself.
void CaptureCoordinator::reactivate(const std::optional<RunningApplication> &application) {
  if (application && application->processIdentifier != services_.applications.currentProcessIdentifier()) {
    services_.applications.activate(*application);
  }
}

// `done` runs right after delivery for an image; for text it is passed to recognizeText() along
// with the picture.
void CaptureCoordinator::handOver(const QRectF &flashRect, const QImage &image, Purpose purpose,
                                  const std::function<void()> &done) {
  steps_.flash(flashRect, image);
  if (purpose == Purpose::image) {
    steps_.deliver(image);
    done();
  } else {
    steps_.recognizeText(image, done);
  }
}

void CaptureCoordinator::showCaptureFailure(const GrabFailure &failure) {
  steps_.showToast(tr("Capture failed: %1").arg(failure.localizedDescription), failureSymbol, failureDuration);
}
