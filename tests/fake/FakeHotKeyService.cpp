// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fake/FakeHotKeyService.h"

#include <algorithm>

// Keeps a table of key combinations and passes the id of a pressed one to the single installed
// handler. A combination marked as taken or already in the table is refused, so at most one entry
// can match a press. Installing another handler replaces the previous one.
void FakeHotKeyService::installHandler(Handler handler) {
  ++handlerInstallCount;
  handler_ = std::move(handler);
}

std::optional<HotKeyRef> FakeHotKeyService::registerHotKey(uint32_t keyCode, uint32_t modifiers, HotKeyID id) {
  if (takenElsewhere.count({keyCode, modifiers}) != 0) {
    return std::nullopt;
  }
  for (const auto &[ref, reg] : registered) {
    if (reg.keyCode == keyCode && reg.modifiers == modifiers) {
      return std::nullopt;
    }
  }
  // Numbers are not reused after unregistering, so an old ref cannot remove a newer registration.
  // Refused attempts use up no number.
  const HotKeyRef ref = nextRef_++;
  registered.emplace(ref, Registration{keyCode, modifiers, id});
  return ref;
}

void FakeHotKeyService::unregisterHotKey(HotKeyRef ref) {
  registered.erase(ref);
}

bool FakeHotKeyService::isRegistered(uint32_t keyCode, uint32_t modifiers) const {
  return std::any_of(registered.begin(), registered.end(), [&](const auto &entry) {
    return entry.second.keyCode == keyCode && entry.second.modifiers == modifiers;
  });
}

bool FakeHotKeyService::press(uint32_t keyCode, uint32_t modifiers) {
  for (const auto &[ref, reg] : registered) {
    if (reg.keyCode == keyCode && reg.modifiers == modifiers) {
      // The loop ends right after delivery, so the handler may unregister this very combination
      // without the loop touching an erased entry.
      deliver(reg.id);
      return true;
    }
  }
  return false;
}

void FakeHotKeyService::deliver(HotKeyID id) {
  if (handler_) {
    handler_(id);
  }
}
