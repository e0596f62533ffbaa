#include "platform/qt/QtEventMonitor.h"

#include "platform/qt/GlobalSpace.h"
#include "platform/qt/QtPointer.h"
#include "platform/x11/QtXcbConnection.h"
#include "platform/x11/VirtualKeys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <optional>
#include <xcb/xcb_keysyms.h>

namespace {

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

// The keysym on the key's first level, which names the key whatever Shift makes it type
// (Shift+5 reports "percent"); the event's own keysym where there is no X connection.
quint32 unshiftedKeysym(const QKeyEvent &key) {
  xcb_connection_t *connection = qtXcbConnection();
  if (connection == nullptr || key.nativeScanCode() == 0) {
    return key.nativeVirtualKey();
  }
  xcb_key_symbols_t *symbols = xcb_key_symbols_alloc(connection);
  if (symbols == nullptr) {
    return key.nativeVirtualKey();
  }
  const xcb_keysym_t keysym = xcb_key_symbols_get_keysym(symbols, static_cast<xcb_keycode_t>(key.nativeScanCode()), 0);
  xcb_key_symbols_free(symbols);
  return keysym != 0 ? keysym : key.nativeVirtualKey();
}

// The text a key types without modifiers: the keysym's own character for printable keys.
std::optional<QString> unmodifiedText(const QKeyEvent &key) {
  const quint32 keysym = unshiftedKeysym(key);
  if (keysym >= 0x20 && keysym <= 0x7e) {
    return QString(QChar(static_cast<char16_t>(keysym))).toLower();
  }
  if (!key.text().isEmpty() && key.text().at(0).isPrint()) {
    return key.text().toLower();
  }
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

std::optional<InputEvent> translate(QObject *watched, QEvent *event) {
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
    input.type = *mouseType(event->type(), mouse->button());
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
    input.key.keyCode = VirtualKeys::virtualKeyCodeFor(unshiftedKeysym(*key)).value_or(KeyEvent::noKeyCode);
    input.key.charactersIgnoringModifiers = unmodifiedText(*key);
    input.key.modifierFlags = QtPointer::flagsFromQt(key->modifiers());
    input.key.isRepeat = key->isAutoRepeat();
    return input;
  }
  default:
    return std::nullopt;
  }
}

} // namespace

QtEventMonitor::QtEventMonitor() {
  QCoreApplication::instance()->installEventFilter(this);
}

QtEventMonitor::~QtEventMonitor() {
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
  const auto input = translate(watched, event);
  if (!input) {
    return false;
  }
  // Copy first: a handler may add or remove monitors.
  const auto monitors = monitors_;
  for (const auto &[token, entry] : monitors) {
    if ((entry.mask & InputEvent::maskOf(input->type)) != 0 && monitors_.count(token) != 0 && !entry.handler(*input)) {
      return true;
    }
  }
  return false;
}
