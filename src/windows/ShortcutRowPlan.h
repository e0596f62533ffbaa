// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "hotkeys/HotKeyAction.h"

#include <QCoreApplication>
#include <QString>
#include <optional>

class Settings;

// What one action's shortcut row shows, derived from the settings on every change.
struct ShortcutRowPlan {
  Q_DECLARE_TR_FUNCTIONS(ShortcutRowPlan)

public:
  enum class Label { recording, refusedKey, keyCaps, notSet };

  static QString recordingText() { return tr("Press keys\u2026"); }
  // While recording, after a key that no shortcut can use.
  static QString refusedKeyText() { return tr("That key can\u2019t be used"); }
  static QString notSetText() { return tr("Not set"); }
  static QString conflictHelp() { return tr("This shortcut is already used by the desktop or another app."); }
  // Where the desktop said why it refused the shortcut.
  static QString refusalText(const QString &reason) { return tr("The desktop refused this shortcut: %1").arg(reason); }
  static QString clearHelp() { return tr("Clear shortcut"); }
  // Under the title, where the desktop says which trigger it bound.
  static QString desktopTriggerText(const QString &trigger) { return tr("The desktop bound: %1").arg(trigger); }

  Label label = Label::notSet;
  std::optional<KeyCombo> combo;
  bool conflicted = false;
  // Where the desktop said why it refused the shortcut: refusalText() of its reason.
  std::optional<QString> refusal;
  // The trigger the desktop says it bound, in its words, where it says one.
  std::optional<QString> desktopTrigger;
  // The clear button keeps its place either way; it is shown and enabled only with a combo.
  bool clearShown = false;

  static ShortcutRowPlan make(const Settings &settings, HotKeyAction action);
};
