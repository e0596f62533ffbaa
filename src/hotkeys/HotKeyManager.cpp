// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "hotkeys/HotKeyManager.h"

// Registers each combination with the service under a numbered id and leads a press back from that
// number to its action and on to onTrigger. The three containers describe the same registrations
// and are filled and cleared together. The handlers given to the service hold a plain `this`, so
// the manager must stay at its address for as long as the service may call them.
HotKeyManager::HotKeyManager(HotKeyService &service, std::function<QString(HotKeyAction)> commandWord)
    : service_(service), commandWord_(std::move(commandWord)) {
  if (!commandWord_) {
    commandWord_ = [](HotKeyAction action) { return action.rawValue(); };
  }
}

ActionSet HotKeyManager::registerCombos(const ComboTable &combos) {
  unregisterAll();
  // Comes before the first registration, so that a press or an answer from the desktop finds its
  // handler in place.
  installHandlerIfNeeded();
  ActionSet failed;
  for (HotKeyAction action : HotKeyAction::withShortcuts()) {
    const auto entry = combos.find(action);
    if (entry == combos.end()) {
      continue;
    }
    // Taken from the action and not from its place in `combos`: area is 1 and search is 7,
    // whichever others are left out.
    const auto number = static_cast<uint32_t>(action.index() + 1);
    service_.describe({signature, number}, commandWord_(action), action.title());
    const auto ref = service_.registerHotKey(entry->second.keyCode, entry->second.modifiers, {signature, number});
    if (!ref) {
      // A failed action gets no ref, so boundTrigger and refusalReason have nothing to say about
      // it, and the remaining actions are still tried.
      failed.insert(action);
      continue;
    }
    refs_.push_back(*ref);
    refsByAction_.insert_or_assign(action, *ref);
    actionsByID_.insert_or_assign(number, action);
  }
  return failed;
}

void HotKeyManager::unregisterAll() {
  // The refs are handed back before the lists are cleared, as they are the only record of what to
  // unregister.
  for (HotKeyRef ref : refs_) {
    service_.unregisterHotKey(ref);
  }
  refs_.clear();
  refsByAction_.clear();
  actionsByID_.clear();
}

void HotKeyManager::installHandlerIfNeeded() {
  if (handlerInstalled_) {
    return;
  }
  // Stays set through unregisterAll, so registering again does not install the handlers twice.
  handlerInstalled_ = true;
  service_.installHandler([this](HotKeyID id) { handle(id); });
  service_.setAnswerHandler([this] { desktopAnswered(); });
}

std::optional<QString> HotKeyManager::boundTrigger(HotKeyAction action) const {
  const auto entry = refsByAction_.find(action);
  return entry != refsByAction_.end() ? service_.boundTrigger(entry->second) : std::nullopt;
}

QString HotKeyManager::refusalReason(HotKeyAction action) const {
  const auto entry = refsByAction_.find(action);
  return entry != refsByAction_.end() ? service_.refusalReason(entry->second) : QString();
}

void HotKeyManager::desktopAnswered() {
  // Collected afresh at each answer and passed on even when empty, so the receiver gets the whole
  // current set and not just what changed.
  ActionSet refused;
  for (const auto &[action, ref] : refsByAction_) {
    if (service_.refused(ref)) {
      refused.insert(action);
    }
  }
  if (onRefusedLater) {
    onRefusedLater(refused);
  }
}

// The signature half of the id is not compared: the number alone names the action.
void HotKeyManager::handle(HotKeyID id) {
  const auto entry = actionsByID_.find(id.number);
  if (entry != actionsByID_.end() && onTrigger) {
    onTrigger(entry->second);
  }
}
