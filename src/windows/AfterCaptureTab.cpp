// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/AfterCaptureTab.h"

#include "settings/Settings.h"
#include "windows/Card.h"
#include "windows/PushButton.h"
#include "windows/RowDivider.h"
#include "windows/SectionLabel.h"
#include "windows/SegmentedPicker.h"
#include "windows/SwitchRow.h"
#include "windows/TextView.h"
#include "windows/VStack.h"

namespace {
// Builds a settings page of two cards whose rows mirror one Settings object. A toggle goes from
// the row's signal to a setter, the setter emits changed(), and refresh() copies the settings back
// into the rows, so changes made elsewhere show up as well. The format picker gets its titles in
// the order of ImageFormat::allCases(), and the same order turns a picked index back into a
// format.
QStringList formatTitles() {
  QStringList titles;
  for (ImageFormat format : ImageFormat::allCases()) {
    titles << format.title();
  }
  return titles;
}
} // namespace

// Members are initialized in the order the header declares them, whatever the order written here.
// choose_ must therefore stay declared before folder_, and formatPicker_ before format_, because
// those rows take the control as a constructor argument.
AfterCaptureTab::AfterCaptureTab(Settings &settings, std::function<void()> chooseFolder, QWidget *parent)
    : QWidget(parent), settings_(settings),
      clipboard_(new SwitchRow(QStringLiteral("doc.on.clipboard.fill"), QStringLiteral("blue"), tr("Copy to clipboard"),
                               tr("Ready to paste anywhere"), settings.copyToClipboard())),
      save_(new SwitchRow(QStringLiteral("square.and.arrow.down.fill"), QStringLiteral("green"), tr("Save to folder"),
                          saveSubtitle(settings), settings.saveToDisk())),
      choose_(new PushButton(tr("Choose\u2026"), PushButton::Style::small)),
      folder_(new SettingRow(QStringLiteral("folder.fill"), QStringLiteral("indigo"), tr("Folder"),
                             settings.saveFolderPath(), choose_)),
      formatPicker_(new SegmentedPicker(formatTitles())),
      format_(new SettingRow(QStringLiteral("photo.fill"), QStringLiteral("mint"), tr("Format"), std::nullopt,
                             formatPicker_)),
      thumbnail_(new SwitchRow(QStringLiteral("photo.on.rectangle.angled"), QStringLiteral("purple"),
                               tr("Show thumbnail"), tr("Peeks in from the edge. Click to open, drag to share"),
                               settings.showThumbnail())),
      sound_(new SwitchRow(QStringLiteral("speaker.wave.2.fill"), QStringLiteral("orange"), tr("Play sound"),
                           std::nullopt, settings.playSound())),
      cursor_(new SwitchRow(QStringLiteral("cursorarrow"), QStringLiteral("gray"), tr("Include mouse cursor"),
                            tr("For area and screen shots"), settings.showCursor())) {
  formatPicker_->setFixedWidth(formatPickerWidth);
  formatPicker_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

  auto *delivery = new Card;
  delivery->add(clipboard_);
  delivery->addDivider();
  delivery->add(save_);
  // This divider and the one before the format row are kept so that refresh() can hide them
  // together with their rows; otherwise stray lines would remain at the bottom of the card.
  folderDivider_ = delivery->addDivider();
  delivery->add(folder_);
  formatDivider_ = delivery->addDivider();
  delivery->add(format_);

  auto *feedback = new Card;
  feedback->add(thumbnail_);
  feedback->addDivider();
  feedback->add(sound_);
  feedback->addDivider();
  feedback->add(cursor_);

  auto *stack = new VStack(spacing, this);
  stack->add(new SectionLabel(tr("When you take a screenshot")), SectionLabel::bottomPadding);
  stack->add(delivery);
  stack->add(new SectionLabel(tr("Feedback")), SectionLabel::bottomPadding);
  stack->add(feedback);

  connect(clipboard_, &SwitchRow::toggled, this, [this](bool on) { settings_.setCopyToClipboard(on); });
  connect(save_, &SwitchRow::toggled, this, [this](bool on) { settings_.setSaveToDisk(on); });
  // The callback is moved into the connection and lives there. It is called without a check, so it
  // must not be empty: calling an empty std::function throws. No result is read here; a new folder
  // reaches the rows through changed().
  connect(choose_, &PushButton::clicked, this, [chooseFolder = std::move(chooseFolder)] { chooseFolder(); });
  connect(formatPicker_, &SegmentedPicker::selectedIndexChanged, this, [this](int index) {
    // The index must be 0 or 1, since at() throws for anything else; -1 would become a huge
    // size_t. Index 1 gives jpeg.
    const auto format = ImageFormat::allCases().at(static_cast<size_t>(index));
    // setFormat() emits changed() even for an equal value, and refresh() then sets the picker
    // again. This check keeps a selection that matches the current format from starting another
    // write and another round of updates.
    if (settings_.format() != format) {
      settings_.setFormat(format);
    }
  });
  connect(thumbnail_, &SwitchRow::toggled, this, [this](bool on) { settings_.setShowThumbnail(on); });
  connect(sound_, &SwitchRow::toggled, this, [this](bool on) { settings_.setPlaySound(on); });
  connect(cursor_, &SwitchRow::toggled, this, [this](bool on) { settings_.setShowCursor(on); });
  connect(&settings_, &Settings::changed, this, &AfterCaptureTab::refresh);
  // Needed once by hand, because the picker's index and the visibility of the folder and format
  // rows are not set during construction.
  refresh();
}

QString AfterCaptureTab::saveSubtitle(const Settings &settings) {
  return settings.saveToDisk() ? settings.saveFolderPath() : tr("Off");
}

void AfterCaptureTab::refresh() {
  const bool saving = settings_.saveToDisk();
  clipboard_->setOn(settings_.copyToClipboard());
  save_->setOn(saving);
  save_->setSubtitle(saveSubtitle(settings_));
  folder_->setSubtitle(settings_.saveFolderPath());
  // The cast relies on the enum values matching the positions in allCases(): jpeg is 1 and so
  // selects the second segment.
  formatPicker_->setSelectedIndex(static_cast<int>(settings_.format()));
  // Hiding these rows leaves the stored folder and format as they are, so both reappear unchanged
  // when saving is turned on again.
  for (QWidget *onlyWhileSaving : std::initializer_list<QWidget *>{folderDivider_, folder_, formatDivider_, format_}) {
    onlyWhileSaving->setVisible(saving);
  }
  thumbnail_->setOn(settings_.showThumbnail());
  sound_->setOn(settings_.playSound());
  cursor_->setOn(settings_.showCursor());
}
