// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/shortcuts/PortalGlobalShortcuts.h"

#include "platform/linux/KeyBindingText.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QRandomGenerator>
#include <QtDebug>
#include <map>

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString shortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString requestInterface = QStringLiteral("org.freedesktop.portal.Request");
const QString sessionInterface = QStringLiteral("org.freedesktop.portal.Session");
// Long enough for a desktop that asks the user about the new shortcuts.
constexpr std::chrono::minutes answerPatience(2);

QString token() {
  return QStringLiteral("vistel%1").arg(QRandomGenerator::global()->generate());
}

} // namespace

// One element of the portal's a(sa{sv}): a shortcut's id and its properties.
struct PortalShortcut {
  QString id;
  QVariantMap properties;
};
Q_DECLARE_METATYPE(PortalShortcut)

QDBusArgument &operator<<(QDBusArgument &argument, const PortalShortcut &shortcut) {
  argument.beginStructure();
  argument << shortcut.id << shortcut.properties;
  argument.endStructure();
  return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, PortalShortcut &shortcut) {
  argument.beginStructure();
  argument >> shortcut.id >> shortcut.properties;
  argument.endStructure();
  return argument;
}

bool PortalGlobalShortcuts::offered(std::chrono::milliseconds timeout) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    return false;
  }
  QDBusMessage get = QDBusMessage::createMethodCall(
      portalService, portalPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
  get.setArguments({shortcutsInterface, QStringLiteral("version")});
  return bus.call(get, QDBus::Block, static_cast<int>(timeout.count())).type() == QDBusMessage::ReplyMessage;
}

PortalGlobalShortcuts::PortalGlobalShortcuts() {
  qDBusRegisterMetaType<PortalShortcut>();
  qDBusRegisterMetaType<QList<PortalShortcut>>();
  // QtDBus finds a slot's argument types by name: the path's type must be known first.
  qRegisterMetaType<QDBusObjectPath>();
  if (!QDBusConnection::sessionBus().connect(
          portalService, portalPath, shortcutsInterface, QStringLiteral("Activated"), this,
          SLOT(shortcutActivated(QDBusObjectPath, QString, qulonglong, QVariantMap)))) {
    qWarning() << "The global shortcuts portal's presses cannot be heard";
  }
  patience_.setSingleShot(true);
  patience_.setInterval(answerPatience);
  connect(&patience_, &QTimer::timeout, this, [this] {
    qWarning() << "The desktop's global shortcuts portal did not answer";
    stopListening();
    refuseAll();
    finish();
  });
}

PortalGlobalShortcuts::~PortalGlobalShortcuts() {
  closeSession();
}

void PortalGlobalShortcuts::bind(const std::vector<Shortcut> &shortcuts) {
  wanted_ = shortcuts;
  if (busy_) {
    pending_ = true;
    return;
  }
  start();
}

void PortalGlobalShortcuts::start() {
  closeSession();
  binding_ = wanted_;
  if (binding_.empty()) {
    return;
  }
  busy_ = true;
  patience_.start();
  if (!request(QStringLiteral("CreateSession"), {QVariantMap{{QStringLiteral("session_handle_token"), token()}}},
               SLOT(sessionCreated(uint, QVariantMap)))) {
    refuseAll();
    finish();
  }
}

void PortalGlobalShortcuts::finish() {
  patience_.stop();
  busy_ = false;
  if (pending_) {
    pending_ = false;
    start();
  }
}

void PortalGlobalShortcuts::closeSession() {
  if (session_.isEmpty()) {
    return;
  }
  QDBusConnection::sessionBus().call(
      QDBusMessage::createMethodCall(portalService, session_, sessionInterface, QStringLiteral("Close")),
      QDBus::NoBlock);
  session_.clear();
}

void PortalGlobalShortcuts::refuseAll() {
  for (const Shortcut &shortcut : binding_) {
    if (answered) {
      answered(shortcut.name, std::nullopt);
    }
  }
}

bool PortalGlobalShortcuts::request(const QString &method, QVariantList arguments, const char *slot) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    return false;
  }
  // The answer comes on a path made from this connection's name and the token: listening
  // there before asking means no answer slips by.
  const QString handleToken = token();
  QString sender = bus.baseService().mid(1);
  sender.replace(QLatin1Char('.'), QLatin1Char('_'));
  stopListening();
  requestPath_ = QStringLiteral("%1/request/%2/%3").arg(portalPath, sender, handleToken);
  requestSlot_ = slot;
  if (!bus.connect(portalService, requestPath_, requestInterface, QStringLiteral("Response"), this, slot)) {
    return false;
  }
  QVariantMap options = arguments.takeLast().toMap();
  options.insert(QStringLiteral("handle_token"), handleToken);
  arguments << options;
  QDBusMessage call = QDBusMessage::createMethodCall(portalService, portalPath, shortcutsInterface, method);
  call.setArguments(arguments);
  const QDBusMessage reply = bus.call(call, QDBus::Block, 5000);
  if (reply.type() != QDBusMessage::ReplyMessage) {
    qWarning().noquote() << "The desktop's global shortcuts portal failed:" << reply.errorMessage();
    stopListening();
    return false;
  }
  // Older portals choose the path themselves.
  const QString handle = reply.arguments().value(0).value<QDBusObjectPath>().path();
  if (!handle.isEmpty() && handle != requestPath_) {
    stopListening();
    requestPath_ = handle;
    requestSlot_ = slot;
    return bus.connect(portalService, requestPath_, requestInterface, QStringLiteral("Response"), this, slot);
  }
  return true;
}

void PortalGlobalShortcuts::stopListening() {
  if (requestSlot_ != nullptr) {
    QDBusConnection::sessionBus().disconnect(portalService, requestPath_, requestInterface, QStringLiteral("Response"),
                                             this, requestSlot_);
  }
  requestSlot_ = nullptr;
}

void PortalGlobalShortcuts::sessionCreated(uint response, const QVariantMap &results) {
  stopListening();
  const QVariant handle = results.value(QStringLiteral("session_handle"));
  session_ = handle.canConvert<QDBusObjectPath>() ? handle.value<QDBusObjectPath>().path() : handle.toString();
  if (response != 0 || session_.isEmpty()) {
    qWarning() << "The desktop's global shortcuts portal refused a session";
    session_.clear();
    refuseAll();
    finish();
    return;
  }
  QList<PortalShortcut> shortcuts;
  for (const Shortcut &shortcut : binding_) {
    QVariantMap properties{{QStringLiteral("description"), shortcut.title}};
    if (const auto trigger = KeyBindingText::portalTrigger(shortcut.keyCode, shortcut.modifiers)) {
      properties.insert(QStringLiteral("preferred_trigger"), *trigger);
    }
    shortcuts.push_back({shortcut.name, properties});
  }
  if (!request(
          QStringLiteral("BindShortcuts"),
          {QVariant::fromValue(QDBusObjectPath(session_)), QVariant::fromValue(shortcuts), QString(), QVariantMap()},
          SLOT(shortcutsBound(uint, QVariantMap)))) {
    refuseAll();
    finish();
  }
}

void PortalGlobalShortcuts::shortcutsBound(uint response, const QVariantMap &results) {
  stopListening();
  std::map<QString, QString> triggers;
  if (response == 0) {
    const auto list = qdbus_cast<QList<PortalShortcut>>(results.value(QStringLiteral("shortcuts")));
    for (const PortalShortcut &shortcut : list) {
      triggers[shortcut.id] = shortcut.properties.value(QStringLiteral("trigger_description")).toString();
    }
  }
  for (const Shortcut &shortcut : binding_) {
    const auto bound = triggers.find(shortcut.name);
    if (answered) {
      answered(shortcut.name,
               bound != triggers.end() && !bound->second.isEmpty() ? std::optional(bound->second) : std::nullopt);
    }
  }
  finish();
}

void PortalGlobalShortcuts::shortcutActivated(const QDBusObjectPath &session, const QString &id, qulonglong,
                                              const QVariantMap &) {
  if (!session_.isEmpty() && session.path() == session_ && activated) {
    activated(id);
  }
}
