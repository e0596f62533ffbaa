// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "hotkeys/HotKeyAction.h"
#include "windows/ShortcutRowPlan.h"

#include <QWidget>

class Settings;
class SettingRow;
class ShortcutButton;
class ClearButton;
class SymbolView;

// One action's row in the Shortcuts tab: its shortcut as key caps, a warning when it
// failed to register, a button to record a new one and a button to clear it.
class ShortcutRow : public QWidget {
  Q_OBJECT

public:
  static constexpr int trailingSpacing = 8;

  ShortcutRow(Settings &settings, HotKeyAction action, LogoKeyName logoKey, QWidget *parent = nullptr);
  HotKeyAction action() const { return action_; }
  ShortcutRowPlan plan() const;

  SettingRow &row() { return *row_; }
  ShortcutButton &shortcutButton() { return *shortcut_; }
  ClearButton &clearButton() { return *clear_; }
  SymbolView &warning() { return *warning_; }

private:
  void refresh();

  Settings &settings_;
  HotKeyAction action_;
  SymbolView *warning_;
  ShortcutButton *shortcut_;
  ClearButton *clear_;
  SettingRow *row_;
};
