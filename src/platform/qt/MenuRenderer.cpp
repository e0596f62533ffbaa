// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt/MenuRenderer.h"

#include "platform/qt/MenuAlternates.h"

#include "platform/ModifierFlags.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QPixmap>

namespace {

// Fills a menu from a list of entries in one pass, recursing into submenus, each of which gets its
// own helper for alternates. An alternate is paired with the plain item directly before it, so the
// order of the entries matters. Shortcut texts are built from the key equivalent and the modifier
// flags. The last step sets which half of each pair is visible.
QIcon iconOf(const MenuEntry &entry, const StatusItem::SymbolIcon &symbolIcon) {
  if (!entry.image.isNull()) {
    return QIcon(QPixmap::fromImage(entry.image));
  }
  return entry.symbol.isEmpty() || !symbolIcon ? QIcon() : symbolIcon(entry.symbol);
}

// A title is shown as it is: "&" marks no mnemonic here.
QString shownTitle(const QString &title) {
  QString shown = title;
  // "R&D" becomes "R&&D", which the menu draws as "R&D".
  return shown.replace(QLatin1Char('&'), QLatin1String("&&"));
}

} // namespace

QKeySequence MenuRenderer::shortcut(const QString &keyEquivalent, uint64_t modifiers) {
  if (keyEquivalent.isEmpty()) {
    return {};
  }
  // A lone space would not parse as a key, so it is passed by name.
  const QKeySequence key(keyEquivalent == QLatin1String(" ") ? QStringLiteral("Space") : keyEquivalent.toUpper());
  if (key.isEmpty()) {
    return {};
  }
  Qt::KeyboardModifiers held;
  if ((modifiers & ModifierFlags::control) != 0) {
    held |= Qt::ControlModifier;
  }
  if ((modifiers & ModifierFlags::option) != 0) {
    held |= Qt::AltModifier;
  }
  if ((modifiers & ModifierFlags::shift) != 0) {
    held |= Qt::ShiftModifier;
  }
  if ((modifiers & ModifierFlags::command) != 0) {
    held |= Qt::MetaModifier;
  }
  // "s" with command and shift gives Meta+Shift+S. Only the first key of the parsed sequence is
  // used.
  return {QKeyCombination(held, key[0].key())};
}

void MenuRenderer::fill(QMenu &menu, const std::vector<MenuEntry> &entries, const StatusItem::SymbolIcon &symbolIcon,
                        const HeldModifiers &heldModifiers) {
  MenuAlternates &alternates = MenuAlternates::of(menu, heldModifiers);
  QAction *previous = nullptr; // the item an alternate stands in for
  for (const MenuEntry &entry : entries) {
    if (entry.isSeparator()) {
      menu.addSeparator();
      previous = nullptr;
      continue;
    }
    if (entry.hasSubmenu) {
      QMenu *submenu = menu.addMenu(iconOf(entry, symbolIcon), shownTitle(entry.title));
      submenu->setEnabled(entry.enabled);
      fill(*submenu, entry.submenu, symbolIcon, heldModifiers);
      previous = nullptr;
      continue;
    }
    if (entry.isAlternate && previous == nullptr) {
      continue; // nothing to stand in for
    }
    QAction *action = menu.addAction(iconOf(entry, symbolIcon), shownTitle(entry.title));
    action->setEnabled(entry.enabled);
    action->setShortcut(shortcut(entry.keyEquivalent, entry.keyEquivalentModifiers));
    // Shown only: the global shortcuts act on their own, not through the open menu.
    action->setShortcutContext(Qt::WidgetShortcut);
    action->setData(entry.representedObject);
    if (entry.action) {
      // The lambda holds its own copy of the action, because the entries may be gone by the time
      // the item is chosen.
      QObject::connect(action, &QAction::triggered, &menu, [run = entry.action] { run(); });
    }
    if (entry.isAlternate) {
      alternates.add(previous, action, entry.keyEquivalentModifiers);
      // An item takes one alternate: a second in a row finds nothing to stand in for and is
      // skipped.
      previous = nullptr;
    } else {
      previous = action;
    }
  }
  // Settles the visibility now, so that both halves of a pair are not left visible until the
  // menu's show event.
  alternates.update();
}
