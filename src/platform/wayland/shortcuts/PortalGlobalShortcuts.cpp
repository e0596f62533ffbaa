// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/shortcuts/PortalGlobalShortcuts.h"

#include "platform/linux/KdeKeyboardLayout.h"
#include "platform/linux/KeyBindingText.h"
#include "platform/linux/LayoutKeys.h"
#include "platform/wayland/portal/DesktopPortal.h"
#include "platform/wayland/portal/PortalRequest.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QtDebug>
#include <map>

namespace {

// Binds shortcuts through the desktop portal in two steps, each a PortalRequest: CreateSession,
// answered in sessionCreated, then BindShortcuts, answered in shortcutsBound. One exchange runs at
// a time, marked by busy_; a bind during it only updates wanted_ and sets pending_, and finish
// starts over with the newest set. binding_ is the set the running exchange is about, so answers
// are matched to what was really asked. Failures end in fail or refuseAll, and presses count only
// for the session held in session_.
const QString shortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString sessionInterface = QStringLiteral("org.freedesktop.portal.Session");
// Long enough for a desktop that asks the user about the new shortcuts.
constexpr std::chrono::minutes answerPatience(2);
// Limits only how long each method call may take to be replied to; the longer limit above covers
// the whole exchange, both requests included.
constexpr std::chrono::seconds callPatience(5);

// The same at each start: a desktop that names what it keeps for a program after its
// session (Plasma's kglobalaccel component, without an app id) finds it again.
QString sessionToken() {
  static int sessions = 0;
  // The first session of a run is "vistel1", the next "vistel2".
  return QStringLiteral("vistel%1").arg(++sessions);
}

QString responseText(uint response) {
  return response == 1 ? QCoreApplication::translate("PortalGlobalShortcuts", "declined in the desktop's dialog")
                       : QCoreApplication::translate("PortalGlobalShortcuts",
                                                     "the desktop's global shortcuts portal refused the request "
                                                     "(response %1)")
                             .arg(response);
}

} // namespace

// One element of the portal's a(sa{sv}): a shortcut's id and its properties.
struct PortalShortcut {
  QString id;
  // Going out it holds the description and the preferred trigger; coming back, the portal's
  // description of the trigger.
  QVariantMap properties;
};
// Lets the type be carried in a QVariant, as the arguments of BindShortcuts are.
Q_DECLARE_METATYPE(PortalShortcut)

QDBusArgument &operator<<(QDBusArgument &argument, const PortalShortcut &shortcut) {
  // The fields have to go in this order, id before properties, to give the signature (sa{sv});
  // reading below follows the same order.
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
  return DesktopPortal::offers(shortcutsInterface, timeout);
}

PortalGlobalShortcuts::PortalGlobalShortcuts(std::unique_ptr<KdeKeyboardLayout> layout) : layout_(std::move(layout)) {
  // Both the element and the list need their D-Bus form registered before a list is sent.
  qDBusRegisterMetaType<PortalShortcut>();
  qDBusRegisterMetaType<QList<PortalShortcut>>();
  // QtDBus finds a slot's argument types by name: the path's type must be known first.
  qRegisterMetaType<QDBusObjectPath>();
  // Listens on the same connection that the sessions are made on, and before the first of them
  // exists, so no press is missed.
  if (!DesktopPortal::registeredBus().connect(DesktopPortal::service(), DesktopPortal::objectPath(), shortcutsInterface,
                                    QStringLiteral("Activated"), this,
                                    SLOT(shortcutActivated(QDBusObjectPath, QString, qulonglong, QVariantMap)))) {
    qWarning() << "The global shortcuts portal's presses cannot be heard";
  }
  patience_.setSingleShot(true);
  patience_.setInterval(answerPatience);
  connect(&patience_, &QTimer::timeout, this, [this] {
    // Dropped before the failure is told, so that a late answer cannot be handled as well.
    dropRequest();
    fail(QCoreApplication::translate("PortalGlobalShortcuts", "the desktop's global shortcuts portal did not answer"));
  });
}

PortalGlobalShortcuts::~PortalGlobalShortcuts() {
  closeSession();
}

void PortalGlobalShortcuts::bind(const std::vector<Shortcut> &shortcuts) {
  wanted_ = shortcuts;
  // Of several sets that arrive during one exchange only the last is bound: with A under way, B
  // and then C lead to C alone.
  if (busy_) {
    pending_ = true;
    return;
  }
  start();
}

void PortalGlobalShortcuts::start() {
  // The new set replaces the old one as a whole, in a new session. With an empty set, closing the
  // old session is all there is to do.
  closeSession();
  binding_ = wanted_;
  if (binding_.empty()) {
    return;
  }
  busy_ = true;
  // Not started again between the two requests, so the limit counts from here to the last answer.
  patience_.start();
  request(QStringLiteral("CreateSession"), {QVariantMap{{QStringLiteral("session_handle_token"), sessionToken()}}},
          &PortalGlobalShortcuts::sessionCreated);
}

void PortalGlobalShortcuts::finish() {
  patience_.stop();
  busy_ = false;
  // Each exchange has to end here, whatever its outcome, or busy_ would hold back later sets for
  // good. pending_ is cleared before start so that the set is bound again just once.
  if (pending_) {
    pending_ = false;
    start();
  }
}

void PortalGlobalShortcuts::closeSession() {
  if (session_.isEmpty()) {
    return;
  }
  DesktopPortal::close(DesktopPortal::registeredBus(), session_, sessionInterface);
  // Cleared so that a second call does nothing, and late presses of the closed session no longer
  // match.
  session_.clear();
}

void PortalGlobalShortcuts::refuseAll(const QString &why) {
  // busy_ is still set while this runs, so a bind made from within answered only waits and leaves
  // binding_ unchanged under the loop.
  for (const Shortcut &shortcut : binding_) {
    if (answered) {
      answered(shortcut.name, std::nullopt, why);
    }
  }
}

void PortalGlobalShortcuts::fail(const QString &why) {
  qWarning().noquote() << "The desktop bound no global shortcut:" << why;
  // A listener here takes the failure over for the whole set, and the shortcuts get no answers of
  // their own. It may call bind from inside, as FallbackShortcuts does with an empty set: busy_ is
  // still true, so that is only noted, and finish below then closes the session.
  if (unavailable) {
    unavailable(why);
  } else {
    refuseAll(why);
  }
  finish();
}

void PortalGlobalShortcuts::request(const QString &method, QVariantList arguments, Handler handler) {
  dropRequest();
  // Stored before it is sent, so that the callbacks, which begin by dropping the request, find it
  // in request_.
  request_ = std::make_unique<PortalRequest>(
      DesktopPortal::registeredBus(),
      [this, handler](uint response, const QVariantMap &results) { (this->*handler)(response, results); },
      [this](PortalRequest::Trouble, const QString &message) {
        dropRequest();
        fail(message.isEmpty() ? QCoreApplication::translate("PortalGlobalShortcuts",
                                                             "the desktop's global shortcuts portal cannot be reached")
                               : QCoreApplication::translate("PortalGlobalShortcuts",
                                                             "the desktop's global shortcuts portal failed: %1")
                                     .arg(message));
      });
  request_->send(shortcutsInterface, method, std::move(arguments), callPatience);
}

void PortalGlobalShortcuts::dropRequest() {
  // A request may be the caller: it goes once the event loop is back, and says nothing more.
  if (request_) {
    request_->close();
    // Deleting it at once would destroy the object, and the callback it holds, while its own code
    // is still running.
    request_.release()->deleteLater();
  }
}

void PortalGlobalShortcuts::sessionCreated(uint response, const QVariantMap &results) {
  dropRequest();
  const QVariant handle = results.value(QStringLiteral("session_handle"));
  // The handle is accepted as an object path or as a plain string.
  session_ = handle.canConvert<QDBusObjectPath>() ? handle.value<QDBusObjectPath>().path() : handle.toString();
  // A response of 0 without a session handle is no success either; it goes on to fail as "response
  // 0".
  if (response != 0 || session_.isEmpty()) {
    session_.clear();
    answerRefusal(response);
    return;
  }
  // Without a layout object each shortcut goes straight to its plain form below.
  const std::optional<LayoutKeys> layoutKeys =
      layout_ ? std::optional<LayoutKeys>(std::in_place, layout_->names()) : std::nullopt;
  QList<PortalShortcut> shortcuts;
  for (const Shortcut &shortcut : binding_) {
    QVariantMap properties{{QStringLiteral("description"), shortcut.title}};
    // Where the layout cannot type the combination, the plain form.
    std::optional<QString> trigger;
    if (layoutKeys) {
      // Asks for the key the layout types with the modifiers that remain, so that the trigger
      // names the character's key and not the position of the key pressed.
      if (const auto typed = layoutKeys->typedKey(shortcut.keyCode, shortcut.modifiers)) {
        trigger = KeyBindingText::portalTriggerOfKeysym(typed->keysym, typed->modifiers);
      }
    }
    if (!trigger) {
      trigger = KeyBindingText::portalTrigger(shortcut.keyCode, shortcut.modifiers);
    }
    // With neither form to offer, the shortcut is still sent, only without a preferred trigger.
    if (trigger) {
      properties.insert(QStringLiteral("preferred_trigger"), *trigger);
    }
    shortcuts.push_back({shortcut.name, properties});
  }
  // The options stand last because PortalRequest::send adds its handle token to the last argument.
  request(QStringLiteral("BindShortcuts"),
          {QVariant::fromValue(QDBusObjectPath(session_)), QVariant::fromValue(shortcuts), QString(), QVariantMap()},
          &PortalGlobalShortcuts::shortcutsBound);
}

// The user's "no" in the desktop's dialog is an answer for each shortcut; anything else,
// the portal failing the request as a whole.
void PortalGlobalShortcuts::answerRefusal(uint response) {
  if (response == 1) {
    qWarning().noquote() << "The desktop bound no global shortcut:" << responseText(response);
    refuseAll(responseText(response));
    finish();
    return;
  }
  // Unlike the user's refusal, this lets a listener of unavailable turn to another way of binding.
  fail(responseText(response));
}

void PortalGlobalShortcuts::shortcutsBound(uint response, const QVariantMap &results) {
  dropRequest();
  if (response != 0) {
    answerRefusal(response);
    return;
  }
  std::map<QString, QString> triggers;
  // A result without the list gives an empty one, and each shortcut is then answered as unbound.
  const auto list = qdbus_cast<QList<PortalShortcut>>(results.value(QStringLiteral("shortcuts")));
  for (const PortalShortcut &shortcut : list) {
    triggers[shortcut.id] = shortcut.properties.value(QStringLiteral("trigger_description")).toString();
  }
  const QString unbound = QCoreApplication::translate("PortalGlobalShortcuts", "the desktop bound no keys to it");
  for (const Shortcut &shortcut : binding_) {
    const auto bound = triggers.find(shortcut.name);
    // Left out of the portal's list and listed with an empty description both mean that no keys
    // were bound.
    const bool has = bound != triggers.end() && !bound->second.isEmpty();
    if (!has) {
      qWarning().noquote() << "The desktop bound no keys to the shortcut" << shortcut.name;
    }
    if (answered) {
      // The trigger passed on is the desktop's own wording, which may differ from the one
      // preferred.
      answered(shortcut.name, has ? std::optional(bound->second) : std::nullopt, has ? QString() : unbound);
    }
  }
  // Comes after the answers, as it may start the next exchange, which overwrites binding_.
  finish();
}

void PortalGlobalShortcuts::shortcutActivated(const QDBusObjectPath &session, const QString &id, qulonglong,
                                              const QVariantMap &) {
  // A press that was already on its way when its session was replaced carries the old path and is
  // ignored.
  if (!session_.isEmpty() && session.path() == session_ && activated) {
    activated(id);
  }
}
