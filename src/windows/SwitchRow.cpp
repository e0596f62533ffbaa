// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/SwitchRow.h"

#include "windows/Switch.h"

// Puts a Switch at the end of a setting row and passes its clicks on as toggled().
SwitchRow::SwitchRow(const QString &icon, const QString &colorName, const QString &title,
                     const std::optional<QString> &subtitle, bool isOn, QWidget *parent)
    : SettingRow(icon, colorName, title, subtitle, new Switch, parent) {
  // The cast relies on trailing() being the Switch passed to SettingRow above.
  switch_ = static_cast<Switch *>(trailing());
  switch_->setChecked(isOn);
  switch_->setAccessibleName(title);
  // setChecked() does not emit clicked, so setOn() never comes back as a user change.
  connect(switch_, &Switch::clicked, this, &SwitchRow::toggled);
}

bool SwitchRow::isOn() const {
  return switch_->isChecked();
}

void SwitchRow::setOn(bool on) {
  switch_->setChecked(on);
}
