// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/ShortcutRow.h"

#include "settings/Settings.h"
#include "windows/ClearButton.h"
#include "windows/SettingRow.h"
#include "windows/ShortcutButton.h"
#include "windows/SymbolView.h"

#include <QHBoxLayout>

// Builds one action's row and keeps it in step with the settings. Clicks only call into Settings;
// its changed signal runs refresh(), which derives a new ShortcutRowPlan and copies it into the
// widgets. The row holds no copy of the shortcut itself, so it has no state of its own to fall out
// of date.
ShortcutRow::ShortcutRow(Settings &settings, HotKeyAction action, LogoKeyName logoKey, QWidget *parent)
    : QWidget(parent), settings_(settings), action_(action),
      warning_(new SymbolView(QStringLiteral("exclamationmark.triangle.fill"), 16)),
      shortcut_(new ShortcutButton(logoKey)), clear_(new ClearButton) {
  warning_->setColorName(QStringLiteral("orange"));

  auto *trailing = new QWidget;
  auto *controls = new QHBoxLayout(trailing);
  controls->setContentsMargins(0, 0, 0, 0);
  controls->setSpacing(trailingSpacing);
  controls->addWidget(warning_, 0, Qt::AlignVCenter);
  controls->addWidget(shortcut_, 0, Qt::AlignVCenter);
  controls->addWidget(clear_, 0, Qt::AlignVCenter);
  trailing->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

  // refresh() writes to row_, so the row has to exist before the call that ends this constructor.
  row_ = new SettingRow(action.symbol(), action.badgeColor(), action.title(), std::nullopt, trailing, this);
  auto *layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(row_);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

  connect(shortcut_, &ShortcutButton::clicked, this, [this] {
    // The state is read at click time, so one button both starts recording and, while this action
    // is being recorded, stops it.
    if (settings_.recordingAction() == action_) {
      settings_.stopRecording();
    } else {
      settings_.startRecording(action_);
    }
  });
  connect(clear_, &ClearButton::clicked, this, [this] { settings_.assign(std::nullopt, action_); });
  connect(&settings_, &Settings::changed, this, &ShortcutRow::refresh);
  refresh();
}

ShortcutRowPlan ShortcutRow::plan() const {
  return ShortcutRowPlan::make(settings_, action_);
}

void ShortcutRow::refresh() {
  const ShortcutRowPlan now = plan();
  warning_->setVisible(now.conflicted);
  warning_->setToolTip(now.refusal.value_or(ShortcutRowPlan::conflictHelp()));
  shortcut_->showLabel(now.label, now.combo);
  clear_->setShown(now.clearShown);
  // The desktop's reason for a refusal shows under the title, as the trigger it bound does.
  row_->setSubtitle(now.desktopTrigger ? std::optional(ShortcutRowPlan::desktopTriggerText(*now.desktopTrigger))
                                       : now.refusal);
}
