// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/shortcuts/KGlobalAccelShortcuts.h"

#include "platform/linux/KeyBindingText.h"
#include "platform/linux/LayoutKeys.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QKeySequence>
#include <QtDebug>

namespace {

// Registers each shortcut as an action with kglobalaccel over blocking calls on the session bus
// and gives it the key that the current layout types. bind first unregisters what is no longer
// wanted, then registers and sets each shortcut and passes on the outcome, and at the end has
// listenToComponent subscribe to presses. bound_ carries the registered names from one bind to the
// next, and shortcuts_ keeps the set so that a layout change can bind it again.
const QString service = QStringLiteral("org.kde.kglobalaccel");
const QString path = QStringLiteral("/kglobalaccel");
const QString interface = QStringLiteral("org.kde.KGlobalAccel");
const QString componentInterface = QStringLiteral("org.kde.kglobalaccel.Component");
const QString component = QStringLiteral("vistel");
// kglobalaccel's setShortcut flags: these keys are the ones in use now, and they replace
// whatever its own configuration holds for the action.
constexpr uint setPresent = 2;
// The two are bits sent together: 2 | 4 is 6.
constexpr uint noAutoloading = 4;
constexpr int callTimeout = 5000;

QDBusMessage call(const QString &method, const QVariantList &arguments) {
  QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
  message.setArguments(arguments);
  // A timeout or a missing service comes back as an error message, so callers have to check the
  // reply's type before they trust its arguments.
  return QDBusConnection::sessionBus().call(message, QDBus::Block, callTimeout);
}

} // namespace

bool KGlobalAccelShortcuts::offered(std::chrono::milliseconds timeout) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    return false;
  }
  QDBusMessage has =
      QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                     QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"));
  // The question goes to the bus itself, so asking does not start kglobalaccel where it is not
  // running.
  has.setArguments({service});
  const QDBusMessage reply = bus.call(has, QDBus::Block, static_cast<int>(timeout.count()));
  return reply.type() == QDBusMessage::ReplyMessage && reply.arguments().value(0).toBool();
}

KGlobalAccelShortcuts::KGlobalAccelShortcuts(std::unique_ptr<KdeKeyboardLayout> layout) : layout_(std::move(layout)) {
  // Lets a list of keys travel inside a QVariant as a D-Bus array of integers, which setShortcut
  // is called with.
  qDBusRegisterMetaType<QList<int>>();
  // Binds a copy, as bind assigns to shortcuts_ while its argument is still in use.
  layout_->changed = [this] { bind(std::vector<Shortcut>(shortcuts_)); };
}

QStringList KGlobalAccelShortcuts::actionId(const Shortcut &shortcut) const {
  // Component and action, each by its unique name, then as the user reads them.
  return {component, shortcut.name, QStringLiteral("Vistel"), shortcut.title};
}

void KGlobalAccelShortcuts::bind(const std::vector<Shortcut> &shortcuts) {
  shortcuts_ = shortcuts;
  // Read afresh at each bind, which is what makes binding again after a layout change give new
  // keys.
  const LayoutKeys layoutKeys(layout_->names());
  QStringList names;
  for (const Shortcut &shortcut : shortcuts) {
    names << shortcut.name;
  }
  // With a and b bound before and b and c wanted now, only a is unregistered; b is simply
  // registered again below.
  for (const QString &gone : std::as_const(bound_)) {
    if (!names.contains(gone)) {
      call(QStringLiteral("unregister"), {component, gone});
    }
  }
  bound_.clear();
  for (const Shortcut &shortcut : shortcuts) {
    const QStringList id = actionId(shortcut);
    // Where the layout cannot type the combination, Qt's plain name of it.
    std::optional<int> key = layoutKeys.kglobalaccelKey(shortcut.keyCode, shortcut.modifiers);
    if (!key) {
      key = KeyBindingText::qtKeyCode(shortcut.keyCode, shortcut.modifiers);
    }
    const QDBusMessage registered = call(QStringLiteral("doRegister"), {id});
    std::optional<QString> trigger;
    QString refusal;
    // A shortcut without a key in either form is answered with neither trigger nor refusal, the
    // same as one whose keys another program holds. Only a failed registration gives a refusal
    // text.
    if (key && registered.type() == QDBusMessage::ReplyMessage) {
      bound_ << shortcut.name;
      const QDBusMessage set =
          call(QStringLiteral("setShortcut"), {id, QVariant::fromValue(QList<int>{*key}), setPresent | noAutoloading});
      const auto keys = qdbus_cast<QList<int>>(set.arguments().value(0));
      // kglobalaccel answers with the keys it set: none (or 0) when another program holds them.
      if (set.type() == QDBusMessage::ReplyMessage && !keys.isEmpty() && keys.front() != 0) {
        // The answer's first key is what the user is told, as text such as "Ctrl+A", even if it
        // differs from the one asked for.
        trigger = QKeySequence(keys.front()).toString(QKeySequence::PortableText);
      }
    } else if (registered.type() != QDBusMessage::ReplyMessage) {
      refusal = registered.errorMessage();
      qWarning().noquote() << "kglobalaccel did not take a shortcut:" << refusal;
    }
    if (answered) {
      answered(shortcut.name, trigger, refusal);
    }
  }
  listenToComponent();
}

void KGlobalAccelShortcuts::listenToComponent() {
  // Subscribes once: a path already found is kept across binds. With nothing bound there is no
  // need to look for the component, and after a failure the next bind tries again.
  if (!componentPath_.isEmpty() || bound_.isEmpty()) {
    return;
  }
  const QDBusMessage reply = call(QStringLiteral("getComponent"), {component});
  const QString found = reply.arguments().value(0).value<QDBusObjectPath>().path();
  if (reply.type() != QDBusMessage::ReplyMessage || found.isEmpty()) {
    qWarning().noquote() << "kglobalaccel names no component for Vistel:" << reply.errorMessage();
    return;
  }
  // The slot is matched by the text of its signature, so a change to shortcutPressed's parameters
  // has to be made here too.
  if (QDBusConnection::sessionBus().connect(service, found, componentInterface, QStringLiteral("globalShortcutPressed"),
                                            this, SLOT(shortcutPressed(QString, QString, qlonglong)))) {
    componentPath_ = found;
  }
}

void KGlobalAccelShortcuts::shortcutPressed(const QString &pressedComponent, const QString &action, qlonglong) {
  if (pressedComponent == component && activated) {
    // The action is the unique name given as the second part of actionId, which is the shortcut's
    // name.
    activated(action);
  }
}
