// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt/QtInputGrab.h"

#include <QWindow>

bool QtInputGrab::take(QWidget &window) {
  release();
  window.raise();
  window.activateWindow();
  holder_ = &window;
  QWindow *handle = window.windowHandle();
  if (handle == nullptr) {
    return false;
  }
  handle->requestActivate();
  // The widget grabs route the application's input to this widget and ask the window
  // system for the same.
  window.grabKeyboard();
  if (windowGrabs_ == WindowGrabs::none) {
    // A press keeps the pointer on its surface until the release anyway.
    return true;
  }
  window.grabMouse();
  const bool keyboard = handle->setKeyboardGrabEnabled(true);
  const bool pointer = handle->setMouseGrabEnabled(true);
  return keyboard && pointer;
}

void QtInputGrab::release() {
  if (!holder_) {
    return;
  }
  holder_->releaseKeyboard();
  if (windowGrabs_ == WindowGrabs::offered) {
    holder_->releaseMouse();
    if (QWindow *handle = holder_->windowHandle()) {
      handle->setKeyboardGrabEnabled(false);
      handle->setMouseGrabEnabled(false);
    }
  }
  holder_.clear();
}
