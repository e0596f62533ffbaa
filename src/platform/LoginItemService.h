// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <optional>

// Starting the application at login.
class LoginItemService {
public:
  virtual ~LoginItemService() = default;
  virtual bool isEnabled() const = 0;
  // Each returns the error's description on failure.
  virtual std::optional<QString> registerItem() = 0;
  virtual std::optional<QString> unregisterItem() = 0;
};
