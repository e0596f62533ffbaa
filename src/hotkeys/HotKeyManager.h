#pragma once

#include "hotkeys/HotKeyAction.h"
#include "platform/HotKeyService.h"

#include <functional>
#include <vector>

// Makes the shortcut table system-wide and turns presses back into actions.
class HotKeyManager {
public:
  static constexpr uint32_t signature = 0x5653544C; // 'VSTL'

  explicit HotKeyManager(HotKeyService &service);

  std::function<void(HotKeyAction)> onTrigger;

  // Replaces every earlier registration; returns the actions that failed.
  ActionSet registerCombos(const ComboTable &combos);
  void unregisterAll();

  const std::vector<HotKeyRef> &refs() const { return refs_; }
  const std::map<uint32_t, HotKeyAction> &actionsByID() const { return actionsByID_; }
  bool handlerInstalled() const { return handlerInstalled_; }

private:
  void installHandlerIfNeeded();
  void handle(HotKeyID id);

  HotKeyService &service_;
  std::vector<HotKeyRef> refs_;
  std::map<uint32_t, HotKeyAction> actionsByID_;
  bool handlerInstalled_ = false;
};
