// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/DesktopNotifications.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

// One notification of the application's at a time on a notification server that answers
// later: each new one replaces the one shown (by its id, so it waits for the id of one on
// its way), a withdrawal closes it (or the one on its way, once its id is known), and the
// server's signals reach the handlers of the notification shown only.
class NotificationSequence {
public:
  struct Request {
    QString icon;
    QString summary;
    QString body;
    QStringList actions; // key, label, key, label, …
    QVariantMap hints;
    int expireTimeout = -1; // milliseconds
    DesktopNotifications::ActionHandler onAction;
    DesktopNotifications::ClosedHandler onClosed;
  };
  // How requests reach the server: `notify` sends one (its answer goes to answered()),
  // `close` closes a notification by id.
  struct Server {
    std::function<void(const Request &request, uint replacesId)> notify;
    std::function<void(uint id)> close;
  };

  explicit NotificationSequence(Server server);

  void show(Request request);
  void withdraw();
  // The server's answer to the request sent last: its id, or none when it failed.
  void answered(std::optional<uint> id);
  void actionInvoked(uint id, const QString &key);
  void closed(uint id);

  // The id of the notification shown, 0 when none.
  uint current() const { return current_; }

private:
  void send(Request request);

  Server server_;
  uint current_ = 0;
  DesktopNotifications::ActionHandler onAction_;
  DesktopNotifications::ClosedHandler onClosed_;
  std::optional<Request> sent_; // on its way: its id is not known yet
  std::optional<Request> next_; // sent once that id is known
  bool withdrawOnAnswer_ = false;
};
