// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/KeyEvent.h"
#include "platform/LogoKeyName.h"

#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <optional>

// One keyboard shortcut: a key code (KeyCodes), modifier bits (ShortcutModifiers) and the key's name as it
// was when recorded.
struct KeyCombo {
  uint32_t keyCode = 0;
  uint32_t modifiers = 0;
  QString label;

  bool operator==(const KeyCombo &) const = default;

  // Key code → "F1" … "F12".
  static const std::map<uint32_t, QString> &functionKeys();
  // The display name of the key of a key-down event, whatever modifiers are held.
  static QString labelFor(const KeyEvent &event);
  // ModifierFlags → modifier bits; flags other than the four modifiers are ignored.
  static uint32_t carbonModifiers(uint64_t flags);

  // The modifiers in words, in the fixed order Ctrl, Alt, Shift and the logo key, named as
  // the desktop names it.
  QStringList modifierNames(LogoKeyName logoKey) const;
  // The ModifierFlags for `modifiers`.
  uint64_t eventModifiers() const;
  // The status menu's key equivalent: " " for Space, a one-character label in lower
  // case, none otherwise.
  std::optional<QString> keyEquivalent() const;
  // What the user reads: the modifiers and the label joined by "+" ("Ctrl+Shift+4").
  QString text(LogoKeyName logoKey) const;

  QJsonValue toJson() const;
  // Strict: every member present, of the right type, an integer that fits 32 bits.
  static std::optional<KeyCombo> fromJson(const QJsonValue &value);
};
