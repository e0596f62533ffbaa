// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/DesktopNotifications.h"

#include <QStringList>
#include <optional>
#include <vector>

// Records the notifications shown and withdrawn. A test plays the desktop: it picks an
// action on any card ever shown (a late answer for an old card included) or closes one.
// Off by default, so the feedback shows in panels.
class FakeNotifications : public DesktopNotifications {
public:
  struct Shown {
    std::optional<Card> card;
    std::optional<Toast> toast;
    ActionHandler onAction;
    ClosedHandler onClosed;
  };

  bool replacesPanels() const override { return inUse; }
  void showCard(const Card &card, ActionHandler onAction, ClosedHandler onClosed) override {
    shown.push_back({card, std::nullopt, std::move(onAction), std::move(onClosed)});
    log << QStringLiteral("card:") + card.summary;
    current = true;
  }
  void showToast(const Toast &toast) override {
    shown.push_back({std::nullopt, toast, {}, {}});
    log << QStringLiteral("toast:") + toast.text;
    current = true;
  }
  void withdraw() override {
    log << QStringLiteral("withdraw");
    current = false;
  }

  // The user picks `key` on the `index`-th notification shown (the last when negative).
  void pick(const QString &key, int index = -1) {
    const Shown &on = shown.at(index < 0 ? shown.size() - 1 : size_t(index));
    if (on.onAction) {
      on.onAction(key);
    }
  }
  // The desktop closes the last notification itself.
  void closeLast() {
    current = false;
    if (!shown.empty() && shown.back().onClosed) {
      shown.back().onClosed();
    }
  }
  const Card &lastCard() const {
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
      if (it->card) {
        return *it->card;
      }
    }
    static const Card none;
    return none;
  }

  bool inUse = false;
  std::vector<Shown> shown;
  QStringList log;      // "card:SUMMARY", "toast:TEXT" and "withdraw", in order
  bool current = false; // the last one shown is still there
};
