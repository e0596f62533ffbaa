// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/StatusItem.h"

#include <QMenu>
#include <QSystemTrayIcon>

// The status item as a tray icon (freedesktop system tray): drawn at each size a
// tray may ask for, and opening its menu on a left or right click.
class QtStatusItem : public StatusItem {
public:
  QtStatusItem();
  void show(IconPainter icon, const QString &accessibilityDescription, MenuBuilder menuNeedsUpdate,
            SymbolIcon symbolIcon) override;
  bool isTrayAvailable() const override;

  QMenu &menu() { return menu_; }

private:
  QMenu menu_;
  QSystemTrayIcon tray_;
  MenuBuilder builder_;
  SymbolIcon symbolIcon_;
};
