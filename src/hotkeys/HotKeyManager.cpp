#include "hotkeys/HotKeyManager.h"

HotKeyManager::HotKeyManager(HotKeyService &service) : service_(service) {}

ActionSet HotKeyManager::registerCombos(const ComboTable &combos) {
  unregisterAll();
  installHandlerIfNeeded();
  ActionSet failed;
  for (HotKeyAction action : HotKeyAction::allCases()) {
    const auto entry = combos.find(action);
    if (entry == combos.end()) {
      continue;
    }
    const auto number = static_cast<uint32_t>(action.index() + 1);
    const auto ref = service_.registerHotKey(entry->second.keyCode, entry->second.modifiers, {signature, number});
    if (!ref) {
      failed.insert(action);
      continue;
    }
    refs_.push_back(*ref);
    actionsByID_.insert_or_assign(number, action);
  }
  return failed;
}

void HotKeyManager::unregisterAll() {
  for (HotKeyRef ref : refs_) {
    service_.unregisterHotKey(ref);
  }
  refs_.clear();
  actionsByID_.clear();
}

void HotKeyManager::installHandlerIfNeeded() {
  if (handlerInstalled_) {
    return;
  }
  handlerInstalled_ = true;
  service_.installHandler([this](HotKeyID id) { handle(id); });
}

// The signature half of the id is not compared: the number alone names the action.
void HotKeyManager::handle(HotKeyID id) {
  const auto entry = actionsByID_.find(id.number);
  if (entry != actionsByID_.end() && onTrigger) {
    onTrigger(entry->second);
  }
}
