// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/linux/FreedesktopNotifications.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QtDebug>
#include <cmath>
#include <utility>

namespace {

// Sends cards and toasts to the session bus's notification server and passes its answers back.
// connect() blocks once to ask for the server's capabilities, which later decide whether a body is
// escaped and whether actions are sent. showCard() and showToast() only fill in a request for
// sequence_, which calls back into notify() to send it. The server's answer and its two signals
// then go to sequence_, which also issues the close call through its second callback.
const QString service = QStringLiteral("org.freedesktop.Notifications");
const QString path = QStringLiteral("/org/freedesktop/Notifications");
const QString interface = QStringLiteral("org.freedesktop.Notifications");
// The installed desktop entry, so the desktop shows the notification as Vistel's.
const QString desktopEntry = QStringLiteral("app.vistel.Vistel");
// Milliseconds allowed for one Notify call. A server that stays silent this long makes the call
// finish as an error, so sequence_ still gets its answer.
constexpr int callTimeout = 5000;
// The type matters as much as the value: a uchar travels as a D-Bus byte, which is what the
// urgency hint has to be, while an int would travel as a 32-bit number.
constexpr uchar lowUrgency = 0;

// The "image-data" hint: raw pixels as (iiibiiay), rows of RGB or RGBA bytes.
struct ImageData {
  int width = 0;
  int height = 0;
  // Bytes from the start of one row to the start of the next, padding included. QImage aligns rows
  // to four bytes, so three RGB pixels take 9 bytes but the stride is 12.
  int rowStride = 0;
  bool hasAlpha = false;
  int bitsPerSample = 8;
  int channels = 3;
  QByteArray pixels;
};

} // namespace

// Has to stand at global scope and before the type is first put in a QVariant, which is why the
// unnamed namespace closes above and opens again below.
Q_DECLARE_METATYPE(ImageData)

namespace {

// The order and the C++ types of the fields written here form the D-Bus signature. Reordering them
// or changing a type makes a structure the server does not recognise.
QDBusArgument &operator<<(QDBusArgument &argument, const ImageData &image) {
  argument.beginStructure();
  argument << image.width << image.height << image.rowStride << image.hasAlpha << image.bitsPerSample << image.channels
           << image.pixels;
  argument.endStructure();
  return argument;
}

// qDBusRegisterMetaType() needs both stream operators. This one must read the fields in the order
// the other writes them.
const QDBusArgument &operator>>(const QDBusArgument &argument, ImageData &image) {
  argument.beginStructure();
  argument >> image.width >> image.height >> image.rowStride >> image.hasAlpha >> image.bitsPerSample >>
      image.channels >> image.pixels;
  argument.endStructure();
  return argument;
}

ImageData imageData(const QImage &picture) {
  const bool alpha = picture.hasAlphaChannel();
  // These two formats fix the byte order as R, G, B(, A) on every machine, whereas QImage's 32-bit
  // ARGB formats depend on endianness.
  const QImage bytes = picture.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
  ImageData image;
  image.width = bytes.width();
  image.height = bytes.height();
  image.rowStride = int(bytes.bytesPerLine());
  image.hasAlpha = alpha;
  image.channels = alpha ? 4 : 3;
  // Copies the pixels, since `bytes` and its memory end with this function. The size is stride
  // times height: 24 bytes for a 3 by 2 RGB picture with a stride of 12.
  image.pixels = QByteArray(reinterpret_cast<const char *>(bytes.constBits()), qsizetype(bytes.sizeInBytes()));
  return image;
}

// Never returns 0, which the notification protocol reads as "never expire". 2.5 seconds gives
// 2500, while 0.0004 seconds rounds to 0 and is raised to 1.
int milliseconds(double seconds) {
  return std::max(1, int(std::lround(seconds * 1000)));
}

} // namespace

std::unique_ptr<FreedesktopNotifications> FreedesktopNotifications::connect(std::chrono::milliseconds patience) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    return nullptr;
  }
  const QDBusMessage asked =
      QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("GetCapabilities"));
  const QDBusMessage reply = bus.call(asked, QDBus::Block, int(patience.count()));
  if (reply.type() != QDBusMessage::ReplyMessage) {
    return nullptr;
  }
  // A reply without arguments gives an empty list, so the server counts as having neither markup
  // nor actions. The constructor is private, which rules out std::make_unique.
  return std::unique_ptr<FreedesktopNotifications>(
      new FreedesktopNotifications(reply.arguments().value(0).toStringList()));
}

FreedesktopNotifications::FreedesktopNotifications(QStringList capabilities)
    : capabilities_(std::move(capabilities)),
      sequence_({[this](const NotificationSequence::Request &request, uint replacesId) { notify(request, replacesId); },
                 [](uint id) {
                   QDBusMessage message =
                       QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("CloseNotification"));
                   message.setArguments({id});
                   // The server may have closed it already: its answer is no news.
                   QDBusConnection::sessionBus().send(message);
                 }}) {
  // Must happen before the first card with a thumbnail is sent: QtDBus cannot marshal an ImageData
  // inside the hints until the type is registered.
  qDBusRegisterMetaType<ImageData>();
  QDBusConnection bus = QDBusConnection::sessionBus();
  // These match the server's signals for every program's notifications, so foreign ids arrive here
  // too and sequence_ has to tell them apart.
  bus.connect(service, path, interface, QStringLiteral("ActionInvoked"), this, SLOT(actionInvoked(uint, QString)));
  bus.connect(service, path, interface, QStringLiteral("NotificationClosed"), this,
              SLOT(notificationClosed(uint, uint)));
}

QString FreedesktopNotifications::bodyText(const QString &text) const {
  // A server that reads markup would take a path's "&" or "<" for it.
  return capabilities_.contains(QStringLiteral("body-markup")) ? text.toHtmlEscaped() : text;
}

void FreedesktopNotifications::showCard(const Card &card, ActionHandler onAction, ClosedHandler onClosed) {
  NotificationSequence::Request request;
  request.summary = card.summary;
  request.body = bodyText(card.body);
  if (capabilities_.contains(QStringLiteral("actions"))) {
    for (const Action &action : card.actions) {
      // Notify takes actions as one flat list of alternating keys and labels, so two actions make
      // four strings.
      request.actions << action.key << action.label;
    }
  }
  if (!card.thumbnail.isNull()) {
    request.hints.insert(QStringLiteral("image-data"), QVariant::fromValue(imageData(card.thumbnail)));
  }
  request.hints.insert(QStringLiteral("desktop-entry"), desktopEntry);
  request.expireTimeout = milliseconds(card.seconds);
  request.onAction = std::move(onAction);
  request.onClosed = std::move(onClosed);
  sequence_.show(std::move(request));
}

void FreedesktopNotifications::showToast(const Toast &toast) {
  NotificationSequence::Request request;
  request.icon = toast.iconName;
  // The text goes in the summary, where the protocol has no markup, so it needs no bodyText().
  request.summary = toast.text;
  request.hints.insert(QStringLiteral("transient"), true);
  request.hints.insert(QStringLiteral("urgency"), QVariant::fromValue(lowUrgency));
  request.hints.insert(QStringLiteral("desktop-entry"), desktopEntry);
  request.expireTimeout = milliseconds(toast.seconds);
  sequence_.show(std::move(request));
}

void FreedesktopNotifications::withdraw() {
  sequence_.withdraw();
}

void FreedesktopNotifications::notify(const NotificationSequence::Request &request, uint replacesId) {
  QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("Notify"));
  message.setArguments({QCoreApplication::applicationName(), replacesId, request.icon, request.summary, request.body,
                        request.actions, request.hints, request.expireTimeout});
  // The watcher is a child of this object, and this object is also the connection's context, so
  // the handler cannot run after destruction.
  auto *watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(message, callTimeout), this);
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *finished) {
    finished->deleteLater();
    // Typed as uint, so a reply carrying anything else counts as an error too.
    const QDBusPendingReply<uint> reply = *finished;
    // The exchange runs only when there is an error: the first failure sets the flag and is
    // logged, later ones stay quiet.
    if (reply.isError() && !std::exchange(failureSaid_, true)) {
      qWarning().noquote() << "The desktop's notifications did not show Vistel's:" << reply.error().message();
    }
    // Reports failures too, as none, so that sequence_ is not left waiting for an id.
    sequence_.answered(reply.isError() ? std::nullopt : std::optional<uint>(reply.value()));
  });
}

void FreedesktopNotifications::actionInvoked(uint id, const QString &key) {
  sequence_.actionInvoked(id, key);
}

// Expiry, dismissal and a close by call are all treated alike.
void FreedesktopNotifications::notificationClosed(uint id, uint /*reason*/) {
  sequence_.closed(id);
}
