// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "capture/GrabError.h"
#include "hotkeys/HotKeyAction.h"
#include "platform/Applications.h"
#include "selection/SelectionSession.h"

#include <QCoreApplication>
#include <QImage>
#include <QRectF>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class ScreenCapturePermission;
class ScreenGrabber;
class Workspace;

// Turns each capture action into its whole flow: the permission check, the selection
// where one is needed, bringing the right application forward and waiting, the grab,
// the flash, and then delivery or text recognition. Everything runs on the main queue.
class CaptureCoordinator {
  Q_DECLARE_TR_FUNCTIONS(CaptureCoordinator)

public:
  // What follows a successful grab, and how the user is told about a failure.
  struct Steps {
    // Flashes `rect` (global points) white over the pixels just captured there.
    std::function<void(const QRectF &rect, const QImage &captured)> flash;
    // Saves, copies and announces an image; synchronous.
    std::function<void(const QImage &image)> deliver;
    // Recognizes the text and codes in an image; `done` runs once it has finished.
    std::function<void(const QImage &image, std::function<void()> done)> recognizeText;
    std::function<void(const QString &text, const QString &symbol, double duration)> showToast;
  };

  struct LastArea {
    QRectF rect; // global points, as the selection gave it
    uint32_t displayID = 0;
    bool operator==(const LastArea &) const = default;
  };

  // Waits before a grab, in seconds, and the delayed capture's countdown.
  static constexpr double areaSettleDelay = 0.18;
  static constexpr double windowSettleDelay = 0.22;
  static constexpr double delayedCaptureSeconds = 3;

  // What the flows need of the desktop: all a selection needs, the applications to bring
  // forward, the capture permission and the user's files (the permission alert opens
  // the desktop's settings).
  struct Services {
    SelectionSession::Services selection;
    Applications &applications;
    ScreenCapturePermission &permission;
    Workspace &workspace;
  };

  CaptureCoordinator(Services services, ScreenGrabber &grabber, Steps steps);
  ~CaptureCoordinator();
  CaptureCoordinator(const CaptureCoordinator &) = delete;
  CaptureCoordinator &operator=(const CaptureCoordinator &) = delete;

  // Starts `action`, or only cancels the selection that is open. Returns at once.
  void perform(HotKeyAction action);
  // Pays ahead what the first selection would: the screens' pictures and the overlay
  // windows. Nothing shows; a selection already open is left alone.
  void prepareSelection();

  SelectionSession *session() const { return session_.get(); }
  const std::optional<LastArea> &lastArea() const { return lastArea_; }
  bool requestedPermission() const { return requestedPermission_; }

private:
  enum class Purpose { image, text };

  bool ensurePermission();
  // A window selection, or an area selection where the desktop tells no window places.
  void startWindowSelection();
  void startSelection(SelectionSession::Mode mode, Purpose purpose, std::optional<QString> title = std::nullopt);
  void selectionFinished(const SelectionSession::Result &result, Purpose purpose,
                         const std::optional<RunningApplication> &previousApp);
  void captureFullScreen(double delay);
  void repeatLastArea();

  void reactivate(const std::optional<RunningApplication> &application);
  // Flashes and hands the image on; `done` runs after delivery or recognition.
  void handOver(const QRectF &flashRect, const QImage &image, Purpose purpose, const std::function<void()> &done);
  void showCaptureFailure(const GrabFailure &failure);

  Services services_;
  ScreenGrabber &grabber_;
  Steps steps_;
  // Overlay windows kept hidden between selections: showing a kept one is far cheaper.
  std::shared_ptr<OverlayPool> overlays_;
  std::unique_ptr<SelectionSession> session_;
  std::optional<LastArea> lastArea_;
  bool requestedPermission_ = false;
  // Lets a selection's completion see that the coordinator is gone.
  std::shared_ptr<CaptureCoordinator *> self_;
};
