// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/LoginItemService.h"

// Switches a flag on and off for a test and counts both kinds of request, failed ones included.
// While `failure` is set, requests return it and leave the flag alone.
class FakeLoginItem : public LoginItemService {
public:
  bool isEnabled() const override { return enabled; }
  std::optional<QString> registerItem() override {
    ++calls;
    if (failure) {
      return failure;
    }
    enabled = true;
    return std::nullopt;
  }
  std::optional<QString> unregisterItem() override {
    ++calls;
    if (failure) {
      return failure;
    }
    enabled = false;
    return std::nullopt;
  }

  bool enabled = false;
  std::optional<QString> failure;
  int calls = 0;
};
