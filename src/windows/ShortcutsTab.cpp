// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/ShortcutsTab.h"

#include "hotkeys/HotKeyManager.h"
#include "platform/Clipboard.h"
#include "settings/Settings.h"
#include "windows/Card.h"
#include "windows/PushButton.h"
#include "windows/ShortcutRow.h"
#include "windows/TextView.h"
#include "windows/VStack.h"

#include <QFontDatabase>
#include <QHBoxLayout>

namespace {

// Builds the Shortcuts tab and adapts it to the way the desktop binds keys. The constructor
// creates the optional widgets once, and showGuidance() then changes only their text and
// visibility: at the end of construction, after each settings change and after a click on the
// consent button. It reads the guidance afresh on each call and shows either the consent button or
// the configuration lines, or neither.
QString displayName(const QString &desktop) {
  // Only this exact lower-case identifier is respelled; other desktop names are shown as they
  // come.
  return desktop == QLatin1String("hyprland") ? QStringLiteral("Hyprland") : desktop;
}

} // namespace

// canCopy_ records whether a clipboard was given, because showGuidance() needs to know it long
// after the constructor's argument is gone.
ShortcutsTab::ShortcutsTab(Settings &settings, LogoKeyName logoKey, Clipboard *clipboard, QWidget *parent)
    : QWidget(parent), settings_(settings),
      help_(new TextView(helpText(), WindowStyle::font(11), WindowStyle::Tone::secondary)),
      reset_(new PushButton(tr("Reset to Defaults"), PushButton::Style::small)),
      desktopNote_(new TextView(QString(), WindowStyle::font(11), WindowStyle::Tone::secondary)),
      lines_(new TextView(QString(), QFontDatabase::systemFont(QFontDatabase::FixedFont))),
      copy_(new PushButton(copyLinesTitle(), PushButton::Style::small)), copyRow_(new QWidget),
      canCopy_(clipboard != nullptr), consent_(new PushButton(QString(), PushButton::Style::small)),
      consentRow_(new QWidget) {
  auto *card = new Card;
  // The six, then the rows beyond them (unset until the user records a shortcut).
  for (HotKeyAction action : HotKeyAction::withShortcuts()) {
    // Dividers go between rows only, so three rows would get two dividers and none above the
    // first.
    if (!rows_.empty()) {
      card->addDivider();
    }
    rows_.push_back(new ShortcutRow(settings, action, logoKey));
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

  desktopNote_->setMode(TextView::Mode::wrapped);
  desktopNote_->setContentsMargins(6, 0, 6, 0);
  lines_->setMode(TextView::Mode::wrapped);
  lines_->setContentsMargins(6, 0, 6, 0);
  auto *copyLayout = new QHBoxLayout(copyRow_);
  copyLayout->setContentsMargins(0, 0, 0, 0);
  copyLayout->addStretch(1);
  copyLayout->addWidget(copy_);
  if (clipboard != nullptr) {
    // The text is read at click time, so the copy matches the lines now shown. The added newline
    // ends the last line too: two lines joined by one newline are copied with two.
    connect(copy_, &PushButton::clicked, this,
            [this, clipboard] { clipboard->writeText(lines_->text() + QLatin1Char('\n')); });
  }

  auto *consentLayout = new QHBoxLayout(consentRow_);
  consentLayout->setContentsMargins(0, 0, 0, 0);
  consentLayout->addStretch(1);
  consentLayout->addWidget(consent_);
  connect(consent_, &PushButton::clicked, this, [this] {
    // Flips the consent as it stands now, then updates the note and button title directly, without
    // relying on a changed signal from Settings.
    settings_.hotKeys().setConsent(!settings_.hotKeys().guidance().consented);
    showGuidance();
  });

  auto *stack = new VStack(spacing, this);
  stack->add(card);
  stack->add(help_);
  stack->add(desktopNote_);
  stack->add(lines_);
  stack->add(copyRow_);
  stack->add(consentRow_);
  stack->add(resetRow);
  connect(&settings_, &Settings::changed, this, &ShortcutsTab::showGuidance);
  showGuidance();
}

// Where the compositor binds keys from its configuration, the lines for it, as the
// shortcuts stand.
void ShortcutsTab::showGuidance() {
  const HotKeyGuidance guidance = settings_.hotKeys().guidance();
  if (guidance.way == HotKeyGuidance::Way::consent) {
    desktopNote_->setText(guidance.consented ? consentedText(guidance.desktop) : consentText(guidance.desktop));
    desktopNote_->setVisible(true);
    consent_->setText(guidance.consented ? removeTitle(guidance.desktop) : addTitle(guidance.desktop));
    consentRow_->setVisible(true);
    // An earlier call may have shown the lines and their copy button, so this branch has to hide
    // them before it returns.
    lines_->setVisible(false);
    copyRow_->setVisible(false);
    return;
  }
  consentRow_->setVisible(false);
  const bool configuration = guidance.way == HotKeyGuidance::Way::configuration;
  const bool lines = configuration && !guidance.lines.isEmpty();
  // Without lines, the general text appears only when the desktop has no name either. A named
  // desktop with no lines gets no note at all.
  const bool unknown = configuration && guidance.lines.isEmpty() && guidance.desktop.isEmpty();
  desktopNote_->setText(unknown ? unknownConfigurationText()
                        : lines ? configurationText(displayName(guidance.desktop))
                                : QString());
  desktopNote_->setVisible(unknown || lines);
  lines_->setText(guidance.lines.join(QLatin1Char('\n')));
  lines_->setVisible(lines);
  // Lines can be shown without a copy button, but the button never appears without lines.
  copyRow_->setVisible(lines && canCopy_);
}
