// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/shortcuts/FallbackShortcuts.h"

#include <QtDebug>

// Puts two binders behind one interface and passes their callbacks on, starting with the first.
// Presses are passed on from either, but answers and changes of way only from the active one. When
// the first reports itself unavailable, fallBack switches over for good and hands the second the
// set that bind last stored in wanted_.
FallbackShortcuts::FallbackShortcuts(std::unique_ptr<ShortcutBinder> first, std::unique_ptr<ShortcutBinder> second)
    : first_(std::move(first)), second_(std::move(second)) {
  for (ShortcutBinder *binder : {first_.get(), second_.get()}) {
    binder->activated = [this](const QString &name) {
      if (activated) {
        activated(name);
      }
    };
    binder->answered = [this, binder](const QString &name, const std::optional<QString> &trigger,
                                      const QString &refusal) {
      if (binder == &active() && answered) {
        answered(name, trigger, refusal);
      }
    };
    binder->wayChanged = [this, binder] {
      if (binder == &active() && wayChanged) {
        wayChanged();
      }
    };
  }
  first_->unavailable = [this](const QString &why) { fallBack(why); };
}

void FallbackShortcuts::bind(const std::vector<Shortcut> &shortcuts) {
  wanted_ = shortcuts;
  active().bind(shortcuts);
}

void FallbackShortcuts::fallBack(const QString &why) {
  if (fellBack_) {
    return;
  }
  qWarning().noquote() << "Global shortcuts go another way, as the first failed:" << why;
  fellBack_ = true;
  // Empties the first binder's set; as fellBack_ is already true, whatever it answers now is
  // dropped, and a repeated failure returns early.
  first_->bind({});
  if (wayChanged) {
    wayChanged();
  }
  second_->bind(wanted_);
}
