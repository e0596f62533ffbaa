// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "hotkeys/HotKeyAction.h"

#include "platform/KeyCodes.h"

#include <QCoreApplication>

namespace {

// Holds the fixed facts about each action in one table, and answers every property of a
// HotKeyAction by looking up its row. The enum value is the row number, so the table, the enum and
// withShortcuts must keep the same order. allCases leaves out search, and defaultComboTable goes
// through allCases, so search starts without a shortcut.
struct ActionRow {
  // Also the member name in the stored shortcut table: after a rename, entries stored under the
  // old word no longer match an action.
  const char *rawValue;
  const char *title;
  const char *symbol;
  const char *badgeColor;
  uint32_t keyCode;
  const char *label;
};

constexpr uint32_t controlShift = ShortcutModifiers::control | ShortcutModifiers::shift;

// The titles are only marked for translation here and looked up in title(), under the same
// "HotKeyAction" context. A new action needs its row at its enum position and larger array sizes
// here and in withShortcuts.
constexpr std::array<ActionRow, 7> rows{{
    {"area", QT_TRANSLATE_NOOP("HotKeyAction", "Capture Area"), "rectangle.dashed", "blue", KeyCodes::digit4, "4"},
    {"window", QT_TRANSLATE_NOOP("HotKeyAction", "Capture Window"), "macwindow", "purple", KeyCodes::digit5, "5"},
    {"fullscreen", QT_TRANSLATE_NOOP("HotKeyAction", "Capture Screen"), "display", "teal", KeyCodes::digit3, "3"},
    {"ocr", QT_TRANSLATE_NOOP("HotKeyAction", "Recognize Text / QR"), "text.viewfinder", "orange", KeyCodes::digit6,
     "6"},
    {"repeatArea", QT_TRANSLATE_NOOP("HotKeyAction", "Repeat Last Area"), "arrow.counterclockwise", "gray",
     KeyCodes::digit7, "7"},
    {"delayed", QT_TRANSLATE_NOOP("HotKeyAction", "Delayed Screenshot (3s)"), "timer", "pink", KeyCodes::digit8, "8"},
    {"search", QT_TRANSLATE_NOOP("HotKeyAction", "Search Captures"), "magnifyingglass", "indigo", 0, ""},
}};

const ActionRow &row(HotKeyAction action) {
  return rows.at(static_cast<size_t>(action.index()));
}

} // namespace

const std::array<HotKeyAction, 6> &HotKeyAction::allCases() {
  static const std::array<HotKeyAction, 6> cases{area, window, fullscreen, ocr, repeatArea, delayed};
  return cases;
}

const std::array<HotKeyAction, 7> &HotKeyAction::withShortcuts() {
  static const std::array<HotKeyAction, 7> cases{area, window, fullscreen, ocr, repeatArea, delayed, search};
  return cases;
}

std::optional<HotKeyAction> HotKeyAction::fromRawValue(const QString &rawValue) {
  // Searches all seven, so "search" is found too, while "Area" is not, as case counts.
  for (HotKeyAction action : withShortcuts()) {
    if (rawValue == QLatin1String(row(action).rawValue)) {
      return action;
    }
  }
  return std::nullopt;
}

QString HotKeyAction::rawValue() const {
  return QString::fromLatin1(row(*this).rawValue);
}

QString HotKeyAction::title() const {
  return QCoreApplication::translate("HotKeyAction", row(*this).title);
}

QString HotKeyAction::symbol() const {
  return QString::fromLatin1(row(*this).symbol);
}

QString HotKeyAction::badgeColor() const {
  return QString::fromLatin1(row(*this).badgeColor);
}

KeyCombo HotKeyAction::defaultCombo() const {
  // For search this gives key code 0 and an empty label, together with the same Ctrl+Shift
  // modifiers as the others.
  return KeyCombo{row(*this).keyCode, controlShift, QString::fromLatin1(row(*this).label)};
}

ComboTable defaultComboTable() {
  ComboTable table;
  for (HotKeyAction action : HotKeyAction::allCases()) {
    table.insert_or_assign(action, action.defaultCombo());
  }
  return table;
}
