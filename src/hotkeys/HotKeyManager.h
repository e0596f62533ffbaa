// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "hotkeys/HotKeyAction.h"
#include "platform/HotKeyService.h"

#include <functional>
#include <vector>

// Makes the shortcut table system-wide and turns presses back into actions.
class HotKeyManager {
public:
  static constexpr uint32_t signature = 0x5653544C; // 'VSTL'

  // `commandWord` names each action to desktops that run a command for a shortcut (the
  // action's raw value when not given).
  explicit HotKeyManager(HotKeyService &service, std::function<QString(HotKeyAction)> commandWord = {});

  std::function<void(HotKeyAction)> onTrigger;
  // The desktop answered after registerCombos returned: the actions it refused by now.
  std::function<void(const ActionSet &refused)> onRefusedLater;

  // Replaces every earlier registration; returns the actions that failed.
  ActionSet registerCombos(const ComboTable &combos);
  void unregisterAll();

  const std::vector<HotKeyRef> &refs() const { return refs_; }
  const std::map<uint32_t, HotKeyAction> &actionsByID() const { return actionsByID_; }
  // The trigger the desktop says it bound for `action`, where it says one.
  std::optional<QString> boundTrigger(HotKeyAction action) const;
  // The desktop's reason for refusing `action`'s combination, where it gave one.
  QString refusalReason(HotKeyAction action) const;
  // How the desktop binds the keys, for the settings window.
  HotKeyGuidance guidance() const { return service_.guidance(); }
  // The user's answer where the desktop binds the keys only with consent.
  void setConsent(bool consent) { service_.setConsent(consent); }
  bool handlerInstalled() const { return handlerInstalled_; }

private:
  void installHandlerIfNeeded();
  void handle(HotKeyID id);
  void desktopAnswered();

  HotKeyService &service_;
  std::function<QString(HotKeyAction)> commandWord_;
  std::vector<HotKeyRef> refs_;
  std::map<HotKeyAction, HotKeyRef> refsByAction_;
  std::map<uint32_t, HotKeyAction> actionsByID_;
  bool handlerInstalled_ = false;
};
