// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/linux/KdeKeyboardLayout.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QSettings>
#include <QStandardPaths>

namespace {

// Keeps the layout names from kxkbrc together with the index of the layout in use. The constructor
// subscribes to the D-Bus signals, then reads the file and, for several layouts, asks for the
// current index. Later signals lead to reread(), which fetches both again, or to switched(), which
// replaces only the index. Both end in update(), which stores the result and calls `changed` if
// anything differs.
const QString service = QStringLiteral("org.kde.keyboard");
const QString path = QStringLiteral("/Layouts");
const QString interface = QStringLiteral("org.kde.KeyboardLayouts");
constexpr int callTimeout = 2000;

// Looked up anew each time, as the file may appear later. Without one the path is empty, which
// fromConfiguration() answers with default names.
QString currentConfiguration() {
  return QStandardPaths::locate(QStandardPaths::GenericConfigLocation, QStringLiteral("kxkbrc"));
}

// The layout KWin uses now; it offers the question only while there are several.
uint32_t currentGroup() {
  QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("getLayout"));
  // Merely asking should not start a keyboard service that is not running.
  call.setAutoStartService(false);
  const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, callTimeout);
  // An error, a timeout or an empty reply counts as the first layout, index 0.
  return reply.type() == QDBusMessage::ReplyMessage ? reply.arguments().value(0).toUInt() : 0;
}

} // namespace

KdeKeyboardLayout::KdeKeyboardLayout() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  // Subscribed before the first read, so that a change made meanwhile still arrives as a signal.
  bus.connect(service, path, interface, QStringLiteral("layoutChanged"), this, SLOT(switched(uint)));
  bus.connect(service, path, interface, QStringLiteral("layoutListChanged"), this, SLOT(reread()));
  // Plasma's keyboard settings announce new settings to anyone listening.
  bus.connect(QString(), path, QStringLiteral("org.kde.keyboard"), QStringLiteral("reloadConfig"), this,
              SLOT(reread()));
  names_ = fromConfiguration(currentConfiguration());
  // A comma means at least two layouts. With "us" alone the index is 0 and no blocking call is
  // made; with "us,de" the service is asked.
  names_.group = names_.layout.contains(QLatin1Char(',')) ? currentGroup() : 0;
}

KeyboardLayoutNames KdeKeyboardLayout::fromConfiguration(const QString &file) {
  KeyboardLayoutNames names;
  if (file.isEmpty()) {
    return names;
  }
  QSettings settings(file, QSettings::IniFormat);
  settings.beginGroup(QStringLiteral("Layout"));
  if (!settings.value(QStringLiteral("Use"), false).toBool()) {
    return names;
  }
  // Lists are written comma-separated, which QSettings reads as lists.
  const auto joined = [&](const QString &key) { return settings.value(key).toStringList().join(QLatin1Char(',')); };
  // Joining restores the form the file had: "us,de" is read as a list of two and becomes "us,de"
  // again.
  names.layout = joined(QStringLiteral("LayoutList"));
  names.variant = joined(QStringLiteral("VariantList"));
  names.model = settings.value(QStringLiteral("Model")).toString();
  names.options = joined(QStringLiteral("Options"));
  return names;
}

void KdeKeyboardLayout::reread() {
  KeyboardLayoutNames names = fromConfiguration(currentConfiguration());
  names.group = names.layout.contains(QLatin1Char(',')) ? currentGroup() : 0;
  update(names);
}

void KdeKeyboardLayout::switched(uint index) {
  KeyboardLayoutNames names = names_;
  names.group = index;
  update(names);
}

void KdeKeyboardLayout::update(KeyboardLayoutNames names) {
  // Several signals may announce one change; those that bring nothing new end here.
  if (names == names_) {
    return;
  }
  // Stored before the callback runs, so that names() already gives the new layout inside it.
  names_ = std::move(names);
  if (changed) {
    changed();
  }
}
