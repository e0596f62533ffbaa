// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/MenuEntry.h"

#include "platform/ModifierFlags.h"

namespace {
// Only the modifiers a menu distinguishes; Caps Lock never changes what is shown.
constexpr uint64_t menuModifiers =
    ModifierFlags::shift | ModifierFlags::control | ModifierFlags::option | ModifierFlags::command;
} // namespace

bool alternateShown(const MenuEntry &alternate, uint64_t heldModifiers) {
  return alternate.keyEquivalentModifiers == (heldModifiers & menuModifiers);
}

std::vector<MenuEntry> entriesShownWith(const std::vector<MenuEntry> &entries, uint64_t heldModifiers) {
  std::vector<MenuEntry> shown;
  shown.reserve(entries.size());
  for (const MenuEntry &entry : entries) {
    if (entry.isAlternate) {
      if (alternateShown(entry, heldModifiers) && !shown.empty() && !shown.back().isSeparator()) {
        shown.back() = entry;
      }
      continue;
    }
    shown.push_back(entry);
    if (entry.hasSubmenu) {
      shown.back().submenu = entriesShownWith(entry.submenu, heldModifiers);
    }
  }
  return shown;
}
