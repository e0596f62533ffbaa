// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt/QtEventMonitor.h"

#include "platform/linux/VirtualKeys.h"
#include "platform/qt/GlobalSpace.h"
#include "platform/qt/QtPointer.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <optional>

namespace {

// Turns Qt's mouse button and key events into input events and offers them to the registered
// monitors. The filter sits on the application object, so it sees an event before its receiver
// does. Each event is translated once, then passed to the monitors whose mask includes its type,
// in the order they were added. A handler that returns false swallows the event for later monitors
// and for the receiver alike.
std::optional<InputEvent::Type> mouseType(QEvent::Type type, Qt::MouseButton button) {
  const bool down = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
  if (button == Qt::LeftButton) {
    return down ? InputEvent::leftMouseDown : InputEvent::leftMouseUp;
  }
  if (button == Qt::RightButton) {
    return down ? InputEvent::rightMouseDown : InputEvent::rightMouseUp;
  }
  return down ? InputEvent::otherMouseDown : InputEvent::otherMouseUp;
}

// The text a key types without modifiers: the keysym's own character for printable keys.
std::optional<QString> unmodifiedText(const QKeyEvent &key, quint32 keysym) {
  // The printable ASCII range, where a keysym equals its character code: 0x41 gives "A", lowered
  // to "a". Other keys fall back to the text Qt reports.
  if (keysym >= 0x20 && keysym <= 0x7e) {
    return QString(QChar(static_cast<char16_t>(keysym))).toLower();
  }
  if (!key.text().isEmpty() && key.text().at(0).isPrint()) {
    return key.text().toLower();
  }
  // Keys such as Escape, whose text is a control character, or those without text end here.
  return std::nullopt;
}

// Modifier keys change the flags and deliver no key-down of their own.
bool isModifierKey(int key) {
  switch (key) {
  case Qt::Key_Shift:
  case Qt::Key_Control:
  case Qt::Key_Meta:
  case Qt::Key_Alt:
  case Qt::Key_AltGr:
  case Qt::Key_Super_L:
  case Qt::Key_Super_R:
  case Qt::Key_Hyper_L:
  case Qt::Key_Hyper_R:
  case Qt::Key_CapsLock:
  case Qt::Key_NumLock:
  case Qt::Key_ScrollLock:
    return true;
  default:
    return false;
  }
}

std::optional<InputEvent> translate(QObject *watched, QEvent *event,
                                    const QtEventMonitor::KeysymOfKey &unshiftedKeysym) {
  // Only what reaches a window counts once: Qt also sends it to every widget up the chain.
  if (!watched->isWindowType()) {
    return std::nullopt;
  }
  switch (event->type()) {
  case QEvent::MouseButtonPress:
  case QEvent::MouseButtonDblClick:
  case QEvent::MouseButtonRelease: {
    const auto *mouse = static_cast<QMouseEvent *>(event);
    InputEvent input;
    // The dereference holds because every path through mouseType returns a value; buttons other
    // than left and right become the "other" types.
    input.type = *mouseType(event->type(), mouse->button());
    // With a 1080-point-high primary screen at the origin, a click at y 100 from the top is
    // reported at y 980.
    input.location = GlobalSpace::current().toGlobal(mouse->globalPosition());
    input.key.modifierFlags = QtPointer::flagsFromQt(mouse->modifiers());
    return input;
  }
  case QEvent::KeyPress:
  case QEvent::KeyRelease: {
    const auto *key = static_cast<QKeyEvent *>(event);
    if (isModifierKey(key->key())) {
      return std::nullopt;
    }
    InputEvent input;
    input.type = event->type() == QEvent::KeyPress ? InputEvent::keyDown : InputEvent::keyUp;
    const quint32 keysym = unshiftedKeysym ? unshiftedKeysym(*key) : key->nativeVirtualKey();
    // A key without a known virtual code is still delivered, marked with noKeyCode.
    input.key.keyCode = VirtualKeys::virtualKeyCodeFor(keysym).value_or(KeyEvent::noKeyCode);
    input.key.charactersIgnoringModifiers = unmodifiedText(*key, keysym);
    input.key.modifierFlags = QtPointer::flagsFromQt(key->modifiers());
    input.key.isRepeat = key->isAutoRepeat();
    return input;
  }
  default:
    return std::nullopt;
  }
}

} // namespace

QtEventMonitor::QtEventMonitor(KeysymOfKey unshiftedKeysym) : unshiftedKeysym_(std::move(unshiftedKeysym)) {
  // Needs an existing application object, so the monitor must be created after it.
  QCoreApplication::instance()->installEventFilter(this);
}

QtEventMonitor::~QtEventMonitor() {
  // The application may already be destroyed, and its filter list with it.
  if (QCoreApplication::instance() != nullptr) {
    QCoreApplication::instance()->removeEventFilter(this);
  }
}

MonitorToken QtEventMonitor::addLocalMonitor(uint64_t mask, Handler handler) {
  const MonitorToken token = next_++;
  monitors_.emplace(token, Entry{mask, std::move(handler)});
  return token;
}

void QtEventMonitor::removeMonitor(MonitorToken token) {
  monitors_.erase(token);
}

bool QtEventMonitor::eventFilter(QObject *watched, QEvent *event) {
  if (monitors_.empty()) {
    return false;
  }
  const auto input = translate(watched, event, unshiftedKeysym_);
  if (!input) {
    return false;
  }
  // Copy first: a handler may add or remove monitors.
  const auto monitors = monitors_;
  for (const auto &[token, entry] : monitors) {
    // The loop runs over the copy, so the live map is asked again: a monitor removed by an earlier
    // handler is not called any more, and one added during the loop first sees the next event.
    if ((entry.mask & InputEvent::maskOf(input->type)) != 0 && monitors_.count(token) != 0 && !entry.handler(*input)) {
      return true;
    }
  }
  return false;
}
