// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/surfaces/WidgetPointer.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

// Feeds pointer input to a widget's window as synthetic Qt events, built from window coordinates
// plus the stored origin. The event methods end in send(), which drops the event while the window
// has no native handle. buttons_ carries the held buttons from one call to the next, so moves and
// wheel turns report them too.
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
  QMouseEvent move(QEvent::MouseMove, at, at, global(at), Qt::NoButton, buttons_, Qt::NoModifier);
  send(move);
}

void WidgetPointer::button(const QPointF &at, Qt::MouseButton button, bool pressed) {
  // A repeated press, or a release of a button not held, is dropped.
  if (button == Qt::NoButton || buttons_.testFlag(button) == pressed) {
    return;
  }
  // Updated before the event is built: a press event lists its own button as held, a release event
  // no longer does.
  buttons_.setFlag(button, pressed);
  QMouseEvent event(pressed ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, at, at, global(at), button,
                    buttons_, Qt::NoModifier);
  send(event);
}

void WidgetPointer::wheel(const QPointF &at, const QPoint &angleDelta) {
  QWheelEvent event(at, global(at), QPoint(), angleDelta, buttons_, Qt::NoModifier, Qt::NoScrollPhase, false);
  send(event);
}

void WidgetPointer::left() {
  buttons_ = Qt::NoButton;
  QEvent leave(QEvent::Leave);
  send(leave);
}
