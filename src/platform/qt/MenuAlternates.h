// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <vector>

class QAction;
class QMenu;

// Shows each alternate of a rendered menu in place of its item while exactly the
// alternate's modifiers are held, and switches them as modifier keys go down and up
// while the menu is open. Owned by the menu it watches.
class MenuAlternates : public QObject {
  Q_OBJECT

public:
  using HeldModifiers = std::function<uint64_t()>;

  // Without `heldModifiers` the items always show.
  MenuAlternates(QMenu &menu, HeldModifiers heldModifiers);
  // The menu's own, emptied for a new filling (a menu is filled afresh at each opening).
  static MenuAlternates &of(QMenu &menu, HeldModifiers heldModifiers);

  // `alternate` stands in for `item` while `modifiers` (ModifierFlags) are held.
  void add(QAction *item, QAction *alternate, uint64_t modifiers);
  // Shows the items or their alternates for the modifiers held now.
  void update();

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  struct Pair {
    QPointer<QAction> item;
    QPointer<QAction> alternate;
    uint64_t modifiers;
  };

  QMenu &menu_;
  HeldModifiers heldModifiers_;
  std::vector<Pair> pairs_;
};
