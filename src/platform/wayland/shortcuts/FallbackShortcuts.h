// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/wayland/shortcuts/ShortcutBinder.h"

#include <memory>

// A desktop's preferred way of binding global shortcuts, and another for when the first
// fails as a whole (GNOME's portal refuses a program it cannot name): from then on the
// second binds the set, and says what the first said no more.
class FallbackShortcuts : public ShortcutBinder {
public:
  FallbackShortcuts(std::unique_ptr<ShortcutBinder> first, std::unique_ptr<ShortcutBinder> second);
  void bind(const std::vector<Shortcut> &shortcuts) override;
  QString consentDesktop() const override { return active().consentDesktop(); }
  bool consented() const override { return active().consented(); }
  void setConsent(bool consent) override { active().setConsent(consent); }

private:
  ShortcutBinder &active() const { return fellBack_ ? *second_ : *first_; }
  void fallBack(const QString &why);

  std::unique_ptr<ShortcutBinder> first_;
  std::unique_ptr<ShortcutBinder> second_;
  std::vector<Shortcut> wanted_;
  bool fellBack_ = false;
};
