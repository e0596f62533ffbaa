#include "windows/SettingsWindowController.h"

#include "windows/SettingsView.h"
#include "windows/StyledWindow.h"

SettingsWindowController::SettingsWindowController(Desktop &desktop, Settings &settings)
    : desktop_(desktop), settings_(settings) {}

SettingsWindowController::~SettingsWindowController() {
  delete window_.data();
}

void SettingsWindowController::show() {
  if (window_.isNull()) {
    view_ = new SettingsView(desktop_, settings_);
    window_ = makeStyledWindow(desktop_, windowTitle(), SettingsView::size, view_);
  }
  window_->show();
  window_->raise();
  window_->activateWindow();
}
