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
