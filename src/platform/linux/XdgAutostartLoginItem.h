// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/LoginItemService.h"

// Starting at login through an XDG autostart entry.
class XdgAutostartLoginItem : public LoginItemService {
public:
  // `entryPath` is ~/.config/autostart/vistel.desktop by default; `executable` the
  // program the entry starts.
  XdgAutostartLoginItem(QString entryPath, QString executable);
  static QString defaultEntryPath();

  bool isEnabled() const override;
  std::optional<QString> registerItem() override;
  std::optional<QString> unregisterItem() override;

private:
  QString entryPath_;
  QString executable_;
};
