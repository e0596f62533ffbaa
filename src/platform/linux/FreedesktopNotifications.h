// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/DesktopNotifications.h"
#include "platform/linux/NotificationSequence.h"

#include <QObject>
#include <QStringList>
#include <chrono>
#include <memory>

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
  explicit FreedesktopNotifications(QStringList capabilities);
  void notify(const NotificationSequence::Request &request, uint replacesId);
  QString bodyText(const QString &text) const;

  QStringList capabilities_;
  NotificationSequence sequence_;
  bool failureSaid_ = false;
};
