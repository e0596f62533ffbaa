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
  // The Qt widget grabs route input to this widget; the window grabs ask the X server.
  window.grabKeyboard();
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
  holder_->releaseMouse();
  if (QWindow *handle = holder_->windowHandle()) {
    handle->setKeyboardGrabEnabled(false);
    handle->setMouseGrabEnabled(false);
  }
  holder_.clear();
}
