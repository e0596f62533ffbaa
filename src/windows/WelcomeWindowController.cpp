// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/WelcomeWindowController.h"

#include "windows/StyledWindow.h"
#include "windows/WelcomeView.h"

// Creates the welcome window on demand and tracks the latest one through a QPointer, which becomes
// null by itself when that window is deleted.
WelcomeWindowController::WelcomeWindowController(WindowServices services, Settings &settings)
    : services_(services), settings_(settings) {}

WelcomeWindowController::~WelcomeWindowController() {
  // Deleting null does nothing, so this also holds after the window has gone.
  delete window_.data();
}

void WelcomeWindowController::show() {
  const QPointer<WelcomeWindowController> weak(this);
  auto *view = new WelcomeView(services_.permission, services_.workspace, settings_, services_.logoKey, [weak] {
    if (weak.isNull()) {
      return;
    }
    if (!weak->window_.isNull()) {
      // Deletion on close is deferred to the event loop, so the view survives the click it is
      // still handling.
      weak->window_->close();
    }
    weak->window_ = nullptr;
  });
  window_ = makeStyledWindow(services_, windowTitle(), WelcomeView::size, view);
  // A closed welcome window is never shown again: let it go.
  window_->setAttribute(Qt::WA_DeleteOnClose);
  window_->show();
  window_->raise();
  window_->activateWindow();
}
