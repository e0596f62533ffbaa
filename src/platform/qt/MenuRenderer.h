// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/MenuEntry.h"
#include "platform/StatusItem.h"

#include <QKeySequence>
#include <functional>
#include <vector>

class QMenu;

// Turns menu entries into toolkit menu items: titles, icons, shortcut texts, enabled
// states, separators and submenus; choosing an item runs its entry's action.
namespace MenuRenderer {

// The modifiers (ModifierFlags) held now.
using HeldModifiers = std::function<uint64_t()>;

// Appends `entries` to `menu`, their symbols drawn by `symbolIcon`; submenus become children
// of the menu. Each alternate is rendered beside its entry, and the two switch whenever
// modifier keys go down or up while the menu is open (without `heldModifiers`, the entries show).
void fill(QMenu &menu, const std::vector<MenuEntry> &entries, const StatusItem::SymbolIcon &symbolIcon,
          const HeldModifiers &heldModifiers = {});
// The shortcut shown for a key equivalent and its ModifierFlags; empty for none.
QKeySequence shortcut(const QString &keyEquivalent, uint64_t modifiers);

} // namespace MenuRenderer
