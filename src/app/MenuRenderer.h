#pragma once

#include "app/MenuModel.h"

#include <QKeySequence>
#include <vector>

class QMenu;

// Turns menu entries into toolkit menu items: titles, icons, shortcut texts, enabled
// states, separators and submenus; choosing an item runs its entry's action.
namespace MenuRenderer {

// Appends `entries` to `menu`; submenus become children of the menu.
void fill(QMenu &menu, const std::vector<MenuEntry> &entries);
// The shortcut shown for a key equivalent and its ModifierFlags; empty for none.
QKeySequence shortcut(const QString &keyEquivalent, uint64_t modifiers);

} // namespace MenuRenderer
