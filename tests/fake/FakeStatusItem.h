#pragma once

#include "platform/StatusItem.h"

#include <QMenu>

// Keeps what the application put in the tray; a test opens the menu with open().
class FakeStatusItem : public StatusItem {
public:
  void show(IconPainter iconPainter, const QString &description, MenuBuilder builder) override {
    icon = std::move(iconPainter);
    accessibilityDescription = description;
    menuNeedsUpdate = std::move(builder);
    ++showCount;
  }
  bool isTrayAvailable() const override { return trayAvailable; }

  // What the menu shows when it opens now.
  void open() {
    menu.clear();
    if (menuNeedsUpdate) {
      menuNeedsUpdate(menu);
    }
  }

  IconPainter icon;
  QString accessibilityDescription;
  MenuBuilder menuNeedsUpdate;
  int showCount = 0;
  bool trayAvailable = true;
  QMenu menu;
};
