// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// One of a desktop's ways of binding global shortcuts for a client: it takes the whole set
// at once, and tells which the desktop bound and when one is pressed.
class ShortcutBinder {
public:
  struct Shortcut {
    QString name;  // a stable word, unique in the set ("area")
    QString title; // what the user reads ("Capture Area")
    uint32_t keyCode = 0;
    uint32_t modifiers = 0;
  };

  virtual ~ShortcutBinder() = default;
  // Replaces every earlier binding with `shortcuts` (none: removes them all).
  virtual void bind(const std::vector<Shortcut> &shortcuts) = 0;
  // A desktop that binds keys in its own settings only once the user agrees: its name,
  // whether the user has, and the user's answer (no: whatever was bound goes).
  virtual QString consentDesktop() const { return {}; }
  virtual bool consented() const { return true; }
  virtual void setConsent(bool) {}

  // The shortcut `name` was pressed.
  std::function<void(const QString &name)> activated;
  // The desktop's answer for `name`: the trigger it bound, in its own words, or none when
  // it refused the combination, with its reason where it gave one (else empty).
  std::function<void(const QString &name, const std::optional<QString> &trigger, const QString &refusal)> answered;
  // Where set, the desktop's service failed as a whole (`why`: its own words) instead of
  // answering for each shortcut: another way may bind the set.
  std::function<void(const QString &why)> unavailable;
  // The way of binding changed: consentDesktop() and consented() may say otherwise now, and
  // earlier answers no longer hold.
  std::function<void()> wayChanged;
};
