// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "hotkeys/KeyCombo.h"

#include <QString>
#include <array>
#include <map>
#include <optional>
#include <set>

// The six capture actions, in the order used wherever they are listed or numbered, and
// beside them the actions a shortcut can also be given (none by default).
class HotKeyAction {
public:
  enum Value : uint8_t { area, window, fullscreen, ocr, repeatArea, delayed, search };

  constexpr HotKeyAction(Value value) : value_(value) {} // NOLINT(google-explicit-constructor)
  constexpr operator Value() const { return value_; }    // NOLINT(google-explicit-constructor)

  // The six capture actions.
  static const std::array<HotKeyAction, 6> &allCases();
  // Every action a shortcut can be given: the six, then Search Captures.
  static const std::array<HotKeyAction, 7> &withShortcuts();
  // Exact, case-sensitive match of a raw value.
  static std::optional<HotKeyAction> fromRawValue(const QString &rawValue);

  QString rawValue() const;
  QString id() const { return rawValue(); }
  QString title() const;
  // Name of the symbol drawn beside the title.
  QString symbol() const;
  // Name of the standard colour of the settings row's badge.
  QString badgeColor() const;
  // The six's default; an action beyond them has none.
  KeyCombo defaultCombo() const;
  // Position in withShortcuts().
  int index() const { return static_cast<int>(value_); }

private:
  Value value_;
};

using ComboTable = std::map<HotKeyAction, KeyCombo>;
using ActionSet = std::set<HotKeyAction>;

// Every action that has a default, with its default combination.
ComboTable defaultComboTable();
