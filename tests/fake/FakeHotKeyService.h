// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/HotKeyService.h"

#include <map>
#include <set>
#include <utility>

// Records registrations; refuses combinations a test marks as taken and any
// combination it already holds, as the real service does.
class FakeHotKeyService : public HotKeyService {
public:
  struct Registration {
    uint32_t keyCode;
    uint32_t modifiers;
    HotKeyID id;
  };

  void installHandler(Handler handler) override;
  std::optional<HotKeyRef> registerHotKey(uint32_t keyCode, uint32_t modifiers, HotKeyID id) override;
  void unregisterHotKey(HotKeyRef ref) override;
  bool isRegistered(uint32_t keyCode, uint32_t modifiers) const override;

  // Presses a combination: delivers its id when it is registered. Returns whether it was.
  bool press(uint32_t keyCode, uint32_t modifiers);
  void deliver(HotKeyID id);

  std::set<std::pair<uint32_t, uint32_t>> takenElsewhere;
  std::map<HotKeyRef, Registration> registered;
  int handlerInstallCount = 0;

private:
  Handler handler_;
  HotKeyRef nextRef_ = 1;
};
