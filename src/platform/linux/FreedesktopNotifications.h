#pragma once

#include "platform/DesktopNotifications.h"

#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <chrono>
#include <memory>
#include <optional>

class QDBusPendingCallWatcher;

// The desktop's notification server (org.freedesktop.Notifications on the session bus):
// the card as a notification with its thumbnail and actions, the toast as a transient
// one. One notification of ours at a time: each new one replaces the last, and a signal
// about any other (an older one, or another program's) is ignored. Calls never block.
class FreedesktopNotifications : public QObject, public DesktopNotifications {
  Q_OBJECT

public:
  // The session's notification server, or null when none answers within `patience`.
  static std::unique_ptr<FreedesktopNotifications> connect(std::chrono::milliseconds patience);

  bool replacesPanels() const override { return true; }
  void showCard(const Card &card, ActionHandler onAction, ClosedHandler onClosed) override;
  void showToast(const Toast &toast) override;
  void withdraw() override;

  // What the server said it can do (GetCapabilities).
  const QStringList &capabilities() const { return capabilities_; }

private Q_SLOTS:
  void actionInvoked(uint id, const QString &key);
  void notificationClosed(uint id, uint reason);

private: // NOLINT(readability-redundant-access-specifiers): Q_SLOTS is empty to the compiler, not to moc
  struct Request {
    QString icon;
    QString summary;
    QString body;
    QStringList actions; // key, label, key, label, …
    QVariantMap hints;
    int expireTimeout = -1;
    ActionHandler onAction;
    ClosedHandler onClosed;
  };

  explicit FreedesktopNotifications(QStringList capabilities);
  void show(Request request);
  void send(Request request);
  void answered(QDBusPendingCallWatcher *watcher);
  QString bodyText(const QString &text) const;

  QStringList capabilities_;
  uint current_ = 0; // the id of our notification on screen, 0 when none
  ActionHandler onAction_;
  ClosedHandler onClosed_;
  bool waiting_ = false;           // a Notify is on its way; its id is not known yet
  std::optional<Request> next_;    // shown once the answer comes
  bool withdrawOnAnswer_ = false;  // withdrawn before the answer came
  std::optional<Request> pending_; // the one on its way, for its handlers
  bool failureSaid_ = false;
};
