// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/WelcomeView.h"

#include "platform/ScreenCapturePermission.h"
#include "settings/Settings.h"
#include "windows/AppHeader.h"
#include "windows/Card.h"
#include "windows/KeyCaps.h"
#include "windows/PushButton.h"
#include "windows/SectionLabel.h"
#include "windows/SwitchRow.h"
#include "windows/TextView.h"
#include "windows/VStack.h"

#include <QShortcut>

// Builds the first-launch page and ties its controls to Settings in both directions. A switch or
// the folder dialog writes to Settings, whose changed signal runs refresh() to bring the stored
// values back into the widgets, so changes made elsewhere show here too. Finishing, by the button
// or the keyboard, only calls the onDone callback; closing the window is left to whoever supplied
// it.
WelcomeView::WelcomeView(ScreenCapturePermission &permission, Workspace &workspace, Settings &settings,
                         LogoKeyName logoKey, std::function<void()> onDone, QWidget *parent)
    : QWidget(parent), permission_(permission), workspace_(workspace), settings_(settings), onDone_(std::move(onDone)),
      runChooser_([this](const FolderChooser::Request &request) { return FolderChooser::runDialog(request, this); }),
      header_(new AppHeader(tr("Welcome to Vistel"), tr("Two quick choices, then you're set."), 64)),
      choose_(new PushButton(tr("Choose\u2026"), PushButton::Style::small)),
      folder_(new SettingRow(QStringLiteral("folder.fill"), QStringLiteral("indigo"), tr("Save folder"),
                             settings.saveFolderPath(), choose_)),
      clipboard_(new SwitchRow(QStringLiteral("doc.on.clipboard.fill"), QStringLiteral("blue"), tr("Copy to clipboard"),
                               std::nullopt, settings.copyToClipboard())),
      save_(new SwitchRow(QStringLiteral("square.and.arrow.down.fill"), QStringLiteral("green"), tr("Save to folder"),
                          std::nullopt, settings.saveToDisk())),
      thumbnail_(new SwitchRow(QStringLiteral("photo.on.rectangle.angled"), QStringLiteral("purple"),
                               tr("Show thumbnail"), std::nullopt, settings.showThumbnail())),
      sound_(new SwitchRow(QStringLiteral("speaker.wave.2.fill"), QStringLiteral("orange"), tr("Play sound"),
                           std::nullopt, settings.playSound())),
      tryCard_(new Card), areaCaps_(new KeyCaps(KeyCombo{}, logoKey)),
      areaRow_(new SettingRow(QStringLiteral("rectangle.dashed"), QStringLiteral("blue"), tr("Capture area"),
                              tr("Press Space to pick a window instead"), areaCaps_)),
      getStarted_(new PushButton(tr("Get Started"), PushButton::Style::prominentLarge)),
      note_(new TextView(permission.wording().firstCaptureNote.value_or(QString()), WindowStyle::font(11),
                         WindowStyle::Tone::secondary)) {
  setFixedSize(size);
  header_->setContentsMargins(0, 8, 0, 0);

  auto *folderCard = new Card;
  folderCard->add(folder_);
  auto *switches = new Card;
  switches->add(clipboard_);
  switches->addDivider();
  switches->add(save_);
  switches->addDivider();
  switches->add(thumbnail_);
  switches->addDivider();
  switches->add(sound_);
  tryCard_->add(areaRow_);
  note_->setAlignment(Qt::AlignCenter);
  // The note is created even when there is no wording for it, with empty text, and hidden here.
  note_->setVisible(permission.wording().firstCaptureNote.has_value());

  auto *stack = new VStack(spacing, this, VStack::Alignment::leading);
  stack->setContentsMargins(28, 44, 28, 22);
  stack->add(header_);
  stack->add(new SectionLabel(tr("Where to save")), SectionLabel::bottomPadding);
  stack->add(folderCard);
  stack->add(new SectionLabel(tr("After a screenshot")), SectionLabel::bottomPadding);
  stack->add(switches);
  stack->add(new SectionLabel(tr("Try it")), SectionLabel::bottomPadding);
  stack->add(tryCard_);
  // Takes up the height left over in the fixed-size window, which keeps the button and note at the
  // bottom even when the area row is hidden.
  stack->addFlexibleSpace(0);
  stack->add(getStarted_);
  stack->add(note_);

  connect(choose_, &PushButton::clicked, this, &WelcomeView::chooseFolder);
  connect(clipboard_, &SwitchRow::toggled, this, [this](bool on) { settings_.setCopyToClipboard(on); });
  connect(save_, &SwitchRow::toggled, this, [this](bool on) { settings_.setSaveToDisk(on); });
  connect(thumbnail_, &SwitchRow::toggled, this, [this](bool on) { settings_.setShowThumbnail(on); });
  connect(sound_, &SwitchRow::toggled, this, [this](bool on) { settings_.setPlaySound(on); });
  connect(getStarted_, &PushButton::clicked, this, [this] { onDone_(); });
  // Return anywhere in the window, where no control takes it, is "Get Started".
  for (const QKeySequence &key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}) {
    // Qt treats the main Return key and the keypad's Enter as different keys, so each needs its
    // own shortcut.
    auto *shortcut = new QShortcut(key, this);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, [this] { onDone_(); });
  }
  connect(&settings_, &Settings::changed, this, &WelcomeView::refresh);
  // The key caps were built with an empty combo; this first call gives them the real one or hides
  // their row.
  refresh();
}

void WelcomeView::chooseFolder() {
  // One home folder serves both conversions: the stored path is expanded for the dialog, and the
  // chosen path is abbreviated again before it is stored.
  const QString home = FolderChooser::homeFolder(workspace_);
  const auto chosen = runChooser_({FolderChooser::expandTilde(settings_.saveFolderPath(), home), tr("Choose"),
                                   tr("Choose where Vistel saves screenshots")});
  if (!chosen) {
    // Without a choice neither the folder nor the saving switch changes.
    return;
  }
  settings_.setSaveFolderPath(FolderChooser::abbreviateHome(*chosen, home));
  // Picking a folder turns saving on even if the user had switched it off. The path is set first,
  // so the new folder is already in place when saving starts.
  settings_.setSaveToDisk(true);
}

// Also runs as a result of this view's own writes, so setOn() must not emit toggled, or each
// refresh would write back to Settings.
void WelcomeView::refresh() {
  folder_->setSubtitle(settings_.saveFolderPath());
  clipboard_->setOn(settings_.copyToClipboard());
  save_->setOn(settings_.saveToDisk());
  thumbnail_->setOn(settings_.showThumbnail());
  sound_->setOn(settings_.playSound());
  const auto area = settings_.comboFor(HotKeyAction::area);
  // With no area shortcut the caps keep their previous combo, unseen because the whole row is
  // hidden below.
  if (area) {
    areaCaps_->setCombo(*area);
  }
  areaRow_->setVisible(area.has_value());
}
