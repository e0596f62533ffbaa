// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/SettingsWindowController.h"

#include "windows/SettingsView.h"
#include "windows/StyledWindow.h"

// Creates the settings window on the first request, then only shows, raises and activates it; the
// guarded pointer tells whether it still exists.
SettingsWindowController::SettingsWindowController(WindowServices services, Settings &settings)
    : services_(services), settings_(settings) {}

SettingsWindowController::~SettingsWindowController() {
  delete window_.data();
}

void SettingsWindowController::show() {
  if (window_.isNull()) {
    view_ =
        new SettingsView(services_.permission, services_.workspace, services_.clipboard, settings_, services_.logoKey);
    // The view gets the pointer only here, so the controller's setLanguageChoice must be called
    // before the first show().
    view_->setLanguageChoice(languageChoice_);
    window_ = makeStyledWindow(services_, windowTitle(), SettingsView::size, view_);
  }
  window_->show();
  window_->raise();
  window_->activateWindow();
}
