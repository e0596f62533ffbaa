#include "windows/ShortcutsTab.h"

#include "settings/Settings.h"
#include "windows/Card.h"
#include "windows/PushButton.h"
#include "windows/ShortcutRow.h"
#include "windows/TextView.h"
#include "windows/VStack.h"

#include <QHBoxLayout>

ShortcutsTab::ShortcutsTab(Settings &settings, QWidget *parent)
    : QWidget(parent), help_(new TextView(helpText(), WindowStyle::font(11), WindowStyle::Tone::secondary)),
      reset_(new PushButton(tr("Reset to Defaults"), PushButton::Style::small)) {
  auto *card = new Card;
  for (HotKeyAction action : HotKeyAction::allCases()) {
    if (!rows_.empty()) {
      card->addDivider();
    }
    rows_.push_back(new ShortcutRow(settings, action));
    card->add(rows_.back());
  }
  help_->setMode(TextView::Mode::wrapped);
  help_->setContentsMargins(6, 0, 6, 0);

  auto *resetRow = new QWidget;
  auto *resetLayout = new QHBoxLayout(resetRow);
  resetLayout->setContentsMargins(0, 0, 0, 0);
  resetLayout->addStretch(1);
  resetLayout->addWidget(reset_);
  connect(reset_, &PushButton::clicked, this, [&settings] { settings.resetShortcuts(true); });

  auto *stack = new VStack(spacing, this);
  stack->add(card);
  stack->add(help_);
  stack->add(resetRow);
}
