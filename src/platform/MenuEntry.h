// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <vector>

// One entry of a menu as the system describes it, plain data; the tray's adapter draws a
// tree of these each time the menu opens.
struct MenuEntry {
  enum class Kind { item, separator };

  Kind kind = Kind::item;
  QString title;
  QString symbol;                      // symbol name of the icon, empty for none
  QImage image;                        // shown instead of the symbol when not null
  QString keyEquivalent;               // one character, or empty for none
  uint64_t keyEquivalentModifiers = 0; // ModifierFlags
  bool enabled = true;
  QVariant representedObject;
  std::function<void()> action; // run when chosen; none for an entry without action
  std::vector<MenuEntry> submenu;
  bool hasSubmenu = false;
  // An alternate stands in for the entry right before it while exactly its
  // keyEquivalentModifiers are held (e.g. Alt turns "copy" into "open").
  bool isAlternate = false;

  static MenuEntry separator() {
    MenuEntry entry;
    entry.kind = Kind::separator;
    return entry;
  }
  bool isSeparator() const { return kind == Kind::separator; }
};

// The entries a menu shows while `heldModifiers` (ModifierFlags) are held: each
// alternate replaces the entry before it when its modifiers are held, and is left
// out otherwise. Submenus are resolved the same way.
std::vector<MenuEntry> entriesShownWith(const std::vector<MenuEntry> &entries, uint64_t heldModifiers);
// Whether `alternate` stands in for its entry while `heldModifiers` are held.
bool alternateShown(const MenuEntry &alternate, uint64_t heldModifiers);
