// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/MenuEntry.h"

#include <QCoreApplication>
#include <QVariant>
#include <functional>

class CaptureHistory;
class Clipboard;
class HUD;
class Workspace;

// The "Recent" submenu of the status menu and what its entries do.
class RecentMenu {
  Q_DECLARE_TR_FUNCTIONS(RecentMenu)

public:
  RecentMenu(CaptureHistory &history, Clipboard &clipboard, Workspace &workspace, HUD &hud);

  // A new "Recent" entry whose submenu lists the captures, newest first.
  MenuEntry recentMenuItem();
  // Copies the image of the file the entry stands for, or says that it is gone.
  void copyRecent(const QVariant &representedObject);
  // Opens the file the entry stands for in its default application.
  void openRecent(const QVariant &representedObject);
  void clearRecent();

  // Told after the list was cleared.
  std::function<void()> onClear;

private:
  CaptureHistory &history_;
  Clipboard &clipboard_;
  Workspace &workspace_;
  HUD &hud_;
};
