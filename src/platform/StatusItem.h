// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/MenuEntry.h"

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QString>
#include <functional>
#include <vector>

// The application's icon in the panel's tray, with the menu it opens.
class StatusItem {
public:
  // Draws the icon `pixels` pixels square in `color`, the panel's text colour.
  using IconPainter = std::function<QImage(int pixels, const QColor &color)>;
  // The menu's entries, asked for just before it opens, every time.
  using MenuBuilder = std::function<std::vector<MenuEntry>()>;
  // The icon of an entry's symbol name.
  using SymbolIcon = std::function<QIcon(const QString &symbol)>;

  virtual ~StatusItem() = default;
  // Puts the icon in the tray; it appears as soon as a tray exists, now or later.
  virtual void show(IconPainter icon, const QString &accessibilityDescription, MenuBuilder menuNeedsUpdate,
                    SymbolIcon symbolIcon) = 0;
  // Whether a tray host is there to show the icon now.
  virtual bool isTrayAvailable() const = 0;
};
