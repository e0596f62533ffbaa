// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/ShortcutRowPlan.h"

#include "hotkeys/HotKeyManager.h"
#include "settings/Settings.h"

// Derives everything a shortcut row shows from the settings in one pass, leaving them unchanged.
// For the label, recording takes precedence over a stored combo.
ShortcutRowPlan ShortcutRowPlan::make(const Settings &settings, HotKeyAction action) {
  ShortcutRowPlan plan;
  plan.combo = settings.comboFor(action);
  plan.conflicted = settings.failed().count(action) != 0;
  // A reason counts only while the action is in the failed set; an empty one leaves refusal unset,
  // so the row's tooltip falls back to conflictHelp().
  if (const QString reason = settings.hotKeys().refusalReason(action); plan.conflicted && !reason.isEmpty()) {
    plan.refusal = refusalText(reason);
  }
  plan.clearShown = plan.combo.has_value();
  if (plan.combo && !plan.conflicted) {
    plan.desktopTrigger = settings.hotKeys().boundTrigger(action);
  }
  if (settings.recordingAction() == action) {
    plan.label = settings.recordingRefusedKey() ? Label::refusedKey : Label::recording;
  } else if (plan.combo) {
    plan.label = Label::keyCaps;
  } else {
    plan.label = Label::notSet;
  }
  return plan;
}
