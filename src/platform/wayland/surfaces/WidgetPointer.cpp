// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/surfaces/WidgetPointer.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <cmath>

// Builds Qt pointer events from positions in the window's coordinates and delivers them
// synchronously to the widget's native window; while there is none, an event is dropped but the
// state still changes. The held buttons are shared state: button() updates them, moves and wheel
// turns report them, and left() clears them.
void WidgetPointer::send(QEvent &event) {
  // The widget's window dispatches as for the platform's own events.
  if (QWindow *handle = window_.windowHandle()) {
    QCoreApplication::sendEvent(handle, &event);
  }
}

void WidgetPointer::entered(const QPointF &at) {
  QEnterEvent enter(at, at, global(at));
  send(enter);
  moved(at);
}

void WidgetPointer::moved(const QPointF &at) {
  QMouseEvent move(QEvent::MouseMove, at, at, global(at), Qt::NoButton, buttons_, modifiers_);
  send(move);
}

void WidgetPointer::button(const QPointF &at, Qt::MouseButton button, bool pressed, unsigned time) {
  // A press of a button already held, or a release of one not held, sends nothing; so a release
  // arriving after left() is ignored.
  if (button == Qt::NoButton || buttons_.testFlag(button) == pressed) {
    return;
  }
  // Changed before the event is built, since Qt counts the button among those held in its press
  // but not in its release.
  buttons_.setFlag(button, pressed);
  QMouseEvent event(pressed ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, at, at, global(at), button,
                    buttons_, modifiers_);
  send(event);
  if (!pressed) {
    return;
  }
  const QStyleHints *hints = QGuiApplication::styleHints();
  const QPointF moved = at - lastPressAt_;
  // Unsigned subtraction survives a wrapping time stamp: 5 after 4294967290 gives 11 ms. The
  // distance adds both axes, so 3 across and 2 down count as 5.
  const bool doubleClick = button == lastPress_ &&
                           time - lastPressTime_ < unsigned(hints->mouseDoubleClickInterval()) &&
                           std::abs(moved.x()) + std::abs(moved.y()) <= hints->mouseDoubleClickDistance();
  // Forgetting the button after a double click makes a quick third press a first one again.
  lastPress_ = doubleClick ? Qt::NoButton : button;
  lastPressTime_ = time;
  lastPressAt_ = at;
  if (doubleClick) {
    QMouseEvent twice(QEvent::MouseButtonDblClick, at, at, global(at), button, buttons_, modifiers_);
    send(twice);
  }
}

void WidgetPointer::wheel(const QPointF &at, const QPoint &angleDelta) {
  QWheelEvent event(at, global(at), QPoint(), angleDelta, buttons_, modifiers_, Qt::NoScrollPhase, false);
  send(event);
}

void WidgetPointer::left() {
  buttons_ = Qt::NoButton;
  lastPress_ = Qt::NoButton; // a press after coming back is a first one
  QEvent leave(QEvent::Leave);
  send(leave);
}
