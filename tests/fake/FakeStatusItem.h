// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/StatusItem.h"

// Keeps what the application put in the tray; a test opens the menu with open().
class FakeStatusItem : public StatusItem {
public:
  void show(IconPainter iconPainter, const QString &description, MenuBuilder builder, SymbolIcon symbols) override {
    icon = std::move(iconPainter);
    accessibilityDescription = description;
    menuNeedsUpdate = std::move(builder);
    symbolIcon = std::move(symbols);
    ++showCount;
  }
  bool isTrayAvailable() const override { return trayAvailable; }

  // What the menu holds when it opens now.
  std::vector<MenuEntry> open() const { return menuNeedsUpdate ? menuNeedsUpdate() : std::vector<MenuEntry>{}; }

  IconPainter icon;
  QString accessibilityDescription;
  MenuBuilder menuNeedsUpdate;
  SymbolIcon symbolIcon;
  int showCount = 0;
  bool trayAvailable = true;
};
