// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt/MenuAlternates.h"

#include "platform/MenuEntry.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>

namespace {
// Swaps menu items with their alternates by toggling the visibility of two actions that are both
// in the menu. Pairs are registered after the helper is fetched for a menu, and an event filter on
// that menu re-evaluates them when it is shown and at each modifier key press or release. The held
// modifiers are asked for afresh each time instead of being tracked from the key events.
bool isModifierKey(int key) {
  return key == Qt::Key_Alt || key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Meta ||
         key == Qt::Key_Super_L || key == Qt::Key_Super_R || key == Qt::Key_AltGr;
}
} // namespace

MenuAlternates::MenuAlternates(QMenu &menu, HeldModifiers heldModifiers)
    : QObject(&menu), menu_(menu), heldModifiers_(std::move(heldModifiers)) {
  menu.installEventFilter(this);
}

MenuAlternates &MenuAlternates::of(QMenu &menu, HeldModifiers heldModifiers) {
  // Direct children only: a submenu is itself a child of the menu and may have a helper of its
  // own, which must not be taken for this one.
  auto *existing = menu.findChild<MenuAlternates *>(QString(), Qt::FindDirectChildrenOnly);
  if (existing == nullptr) {
    return *new MenuAlternates(menu, std::move(heldModifiers));
  }
  existing->pairs_.clear();
  existing->heldModifiers_ = std::move(heldModifiers);
  return *existing;
}

void MenuAlternates::add(QAction *item, QAction *alternate, uint64_t modifiers) {
  pairs_.push_back({item, alternate, modifiers});
}

void MenuAlternates::update() {
  const uint64_t held = heldModifiers_ ? heldModifiers_() : 0;
  for (const Pair &pair : pairs_) {
    // The pointers turn null when a menu's actions are deleted, so a stale pair is passed over.
    if (!pair.item || !pair.alternate) {
      continue;
    }
    MenuEntry alternate;
    alternate.keyEquivalentModifiers = pair.modifiers;
    const bool shown = alternateShown(alternate, held);
    QAction *visible = shown ? pair.alternate.data() : pair.item.data();
    QAction *hidden = shown ? pair.item.data() : pair.alternate.data();
    // Read before the visibility changes, since hiding the active action can clear it.
    const bool wasActive = menu_.activeAction() == hidden;
    visible->setVisible(true);
    hidden->setVisible(false);
    if (wasActive) {
      menu_.setActiveAction(visible); // the pointer stays on the same row
    }
  }
}

bool MenuAlternates::eventFilter(QObject *watched, QEvent *event) {
  if (watched != &menu_) {
    return false;
  }
  switch (event->type()) {
  case QEvent::Show:
    update();
    return false;
  case QEvent::KeyPress:
  case QEvent::KeyRelease: {
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (!isModifierKey(key)) {
      return false;
    }
    update();
    // A menu would close on Alt (as it leaves a menu bar); here Alt only switches.
    return key == Qt::Key_Alt;
  }
  default:
    return false;
  }
}
