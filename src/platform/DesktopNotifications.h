// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <vector>

// The desktop's own notifications, where the toast and the card go on a desktop that
// lets no program place its panels (GNOME on Wayland). The application has one
// notification at a time: each one shown replaces the one before.
class DesktopNotifications {
public:
  // A button of the notification; the key "default" is a click on the notification itself.
  struct Action {
    QString key;
    QString label;
  };
  // A capture's card: its picture, already scaled to a thumbnail, and what it says.
  struct Card {
    QImage thumbnail;
    QString summary;
    QString body;
    std::vector<Action> actions;
    double seconds = 0; // how long it stays unless withdrawn earlier
  };
  // A short message that leaves by itself.
  struct Toast {
    QString text;
    QString iconName; // a freedesktop icon name; empty for the application's own
    double seconds = 0;
  };
  // Told the key of the action the user picked on the card.
  using ActionHandler = std::function<void(const QString &key)>;
  // Told that the desktop closed the card itself (the user dismissed it, or it expired).
  using ClosedHandler = std::function<void()>;

  virtual ~DesktopNotifications() = default;
  // Whether the toast and the card show as notifications instead of panels.
  virtual bool replacesPanels() const = 0;
  // Shows `card`. The handlers hear of this card only: never after it was replaced or
  // withdrawn.
  virtual void showCard(const Card &card, ActionHandler onAction, ClosedHandler onClosed) = 0;
  virtual void showToast(const Toast &toast) = 0;
  // Takes back the notification shown, if there is one.
  virtual void withdraw() = 0;
};

// Where the desktop places the panels itself: no notification ever replaces them.
class PanelsOnlyNotifications : public DesktopNotifications {
public:
  bool replacesPanels() const override { return false; }
  void showCard(const Card &, ActionHandler, ClosedHandler) override {}
  void showToast(const Toast &) override {}
  void withdraw() override {}
};
