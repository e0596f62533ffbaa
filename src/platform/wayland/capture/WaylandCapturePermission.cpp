// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/capture/WaylandCapturePermission.h"

#include "platform/wayland/capture/CaptureAccess.h"
#include "platform/wayland/capture/PortalScreenshot.h"
#include "platform/wayland/capture/ScreencopyLink.h"

#include <QCoreApplication>

// Tells whether the screen may be read through one flag, `refused`, in a CaptureAccess held
// jointly with whoever passed it in. preflight answers from that flag alone and asks the desktop
// nothing. request changes it: it clears the flag at once for a backend other than the portal, and
// otherwise sets it from the outcome of a screenshot taken just for that. The backend, set at
// construction, also picks the texts the user reads.
WaylandCapturePermission::WaylandCapturePermission(WaylandCaptureBackend backend, std::shared_ptr<CaptureAccess> access)
    : backend_(backend), access_(std::move(access)) {}

bool WaylandCapturePermission::preflight() const {
  return !access_->refused;
}

void WaylandCapturePermission::request() {
  if (backend_ != WaylandCaptureBackend::portal) {
    access_->refused = false; // KWin reads its authorisation anew at the next capture
    return;
  }
  // The portal asks the user only as part of a screenshot: one whose picture is dropped.
  // Access stays missing until the desktop allows it.
  PortalScreenshot::take(ScreencopyLink::requestTimeout, [access = access_](const PortalScreenshot::Result &result) {
    // Null for a picture, so a picture clears the flag; only a failure that is itself marked
    // refused sets it. The callback holds its own share of the CaptureAccess instead of `this`, so
    // it doesn't depend on this object still existing.
    const auto *failure = std::get_if<PortalScreenshot::Failure>(&result);
    access->refused = failure != nullptr && failure->refused;
  });
}

// The texts go by position, with std::nullopt where a backend has none: the portal leaves out the
// third, KWin the first and third.
ScreenCapturePermission::Wording WaylandCapturePermission::wording() const {
  switch (backend_) {
  case WaylandCaptureBackend::portal:
    return {QCoreApplication::translate("WaylandCapturePermission",
                                        "At the first capture your desktop asks whether Vistel may take screenshots."),
            QCoreApplication::translate(
                "WaylandCapturePermission",
                "Your desktop refused the screenshot. Capture again and allow it when the desktop asks. Where it "
                "remembers the refusal, allow screenshots for Vistel in the desktop's privacy or app permission "
                "settings."),
            std::nullopt,
            QCoreApplication::translate("WaylandCapturePermission", "Your desktop asks once, at the first capture")};
  case WaylandCaptureBackend::kwin:
    return {std::nullopt,
            QCoreApplication::translate(
                "WaylandCapturePermission",
                "KWin lets a program take screenshots only when its desktop file lists org.kde.KWin.ScreenShot2 in "
                "X-KDE-DBUS-Restricted-Interfaces and its Exec= line names the program's full path. Install Vistel "
                "with its desktop file (the package, or cmake --install), then log out and in again."),
            std::nullopt,
            QCoreApplication::translate("WaylandCapturePermission", "Allowed by KWin, through Vistel's desktop file")};
  // Listed by name rather than under `default`, so that a compiler can warn when a new backend has
  // no case here.
  case WaylandCaptureBackend::x11:
  case WaylandCaptureBackend::screencopy:
  case WaylandCaptureBackend::none:
    break;
  }
  return GrantedScreenCapturePermission::wording();
}
