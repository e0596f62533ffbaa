#pragma once

#include "hotkeys/HotKeyAction.h"

#include <QString>
#include <optional>

class Settings;

// What one action's shortcut row shows, derived from the settings on every change.
struct ShortcutRowPlan {
  enum class Label { recording, refusedKey, keyCaps, notSet };

  static inline const QString recordingText = QStringLiteral("Press keys\u2026");
  // While recording, after a key that no shortcut can use.
  static inline const QString refusedKeyText = QStringLiteral("That key can\u2019t be used");
  static inline const QString notSetText = QStringLiteral("Not set");
  static inline const QString conflictHelp =
      QStringLiteral("This shortcut is already used by the desktop or another app.");
  static inline const QString clearHelp = QStringLiteral("Clear shortcut");

  Label label = Label::notSet;
  std::optional<KeyCombo> combo;
  bool conflicted = false;
  // The clear button keeps its place either way; it is shown and enabled only with a combo.
  bool clearShown = false;

  static ShortcutRowPlan make(const Settings &settings, HotKeyAction action);
};
