// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "windows/SettingRow.h"

class Switch;

// A setting row whose control is a small switch. `toggled` reports the user's clicks;
// setOn() shows the value it is bound to.
class SwitchRow : public SettingRow {
  Q_OBJECT

public:
  SwitchRow(const QString &icon, const QString &colorName, const QString &title, const std::optional<QString> &subtitle,
            bool isOn, QWidget *parent = nullptr);
  bool isOn() const;
  void setOn(bool on);
  Switch &toggle() { return *switch_; }

Q_SIGNALS:
  void toggled(bool on);

private:
  Switch *switch_;
};
