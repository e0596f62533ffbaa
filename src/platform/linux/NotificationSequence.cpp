// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/linux/NotificationSequence.h"

#include <utility>

NotificationSequence::NotificationSequence(Server server) : server_(std::move(server)) {}

void NotificationSequence::show(Request request) {
  // A new notification overrides a withdrawal that still waits for an answer.
  withdrawOnAnswer_ = false;
  // Only the latest waiting request is kept: after show(A), show(B), show(C) with A unanswered, C
  // follows A and B is never sent.
  if (sent_) {
    // Replacing needs the id of the one on its way: this one follows the answer.
    next_ = std::move(request);
    return;
  }
  send(std::move(request));
}

void NotificationSequence::send(Request request) {
  // The handlers belong to the notification being replaced, so they go before the new request
  // leaves. Those of the new one are installed by answered().
  onAction_ = {};
  onClosed_ = {};
  sent_ = std::move(request);
  server_.notify(*sent_, current_);
}

void NotificationSequence::answered(std::optional<uint> id) {
  if (!sent_) {
    return;
  }
  Request request = std::move(*sent_);
  sent_.reset();
  // A failed request counts as id 0: its handlers are dropped, and a waiting request then goes out
  // as a new notification instead of a replacement.
  current_ = id.value_or(0);
  if (current_ != 0) {
    onAction_ = std::move(request.onAction);
    onClosed_ = std::move(request.onClosed);
  }
  if (next_) {
    Request following = std::move(*next_);
    next_.reset();
    send(std::move(following));
    return;
  }
  // sent_ is empty by now, so withdraw() closes the new id instead of postponing again.
  if (std::exchange(withdrawOnAnswer_, false)) {
    withdraw();
  }
}

void NotificationSequence::withdraw() {
  next_.reset();
  onAction_ = {};
  onClosed_ = {};
  if (sent_) {
    withdrawOnAnswer_ = true;
    return;
  }
  if (current_ != 0) {
    // current_ becomes 0 before close is called, so a closed signal for this id no longer matches
    // in closed().
    server_.close(std::exchange(current_, 0U));
  }
}

void NotificationSequence::actionInvoked(uint id, const QString &key) {
  if (id == 0 || id != current_ || sent_ || !onAction_) {
    return;
  }
  // The handler may call show() or withdraw(), which clear onAction_, so a copy is run.
  const DesktopNotifications::ActionHandler handler = onAction_;
  handler(key);
}

void NotificationSequence::closed(uint id) {
  // While a replacement is on its way, the answer says what is shown.
  if (id == 0 || id != current_ || sent_) {
    return;
  }
  // The state is cleared before the handler runs, so a show() from inside it starts a new
  // notification with id 0.
  current_ = 0;
  onAction_ = {};
  if (const DesktopNotifications::ClosedHandler handler = std::exchange(onClosed_, {})) {
    handler();
  }
}
