// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/HotKeyService.h"

#include <memory>

// Global hot keys as passive key grabs on the root window. Each combination is grabbed
// with every CapsLock/NumLock variant, so the locks never stop a shortcut.
class X11HotKeyService : public HotKeyService {
public:
  X11HotKeyService();
  ~X11HotKeyService() override;
  X11HotKeyService(const X11HotKeyService &) = delete;
  X11HotKeyService &operator=(const X11HotKeyService &) = delete;

  void installHandler(Handler handler) override;
  std::optional<HotKeyRef> registerHotKey(uint32_t keyCode, uint32_t modifiers, HotKeyID id) override;
  void unregisterHotKey(HotKeyRef ref) override;
  bool isRegistered(uint32_t keyCode, uint32_t modifiers) const override;

private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};
