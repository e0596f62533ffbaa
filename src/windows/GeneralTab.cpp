// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/GeneralTab.h"

#include "settings/Settings.h"
#include "windows/Card.h"
#include "windows/IconBadge.h"
#include "windows/PushButton.h"
#include "windows/SwitchRow.h"
#include "windows/SymbolView.h"
#include "windows/TextView.h"
#include "windows/VStack.h"

#include <QHBoxLayout>

// Builds the settings tab as one card of rows with the version text under it. The two switches
// write into Settings when toggled, and its changed signal leads back to refresh(), which sets
// both switches from the stored values. The permission and language rows do not read Settings:
// callers push their state in through setHasPermission() and setLanguagesShown(). permissionRow()
// decides how a permission state looks without touching a widget, and setHasPermission() applies
// the result.
GeneralTab::PermissionRow GeneralTab::permissionRow(bool granted, const QString &grantedText) {
  if (granted) {
    return {QStringLiteral("green"), grantedText, true};
  }
  return {QStringLiteral("orange"), tr("Needed to capture your screen"), false};
}

QString GeneralTab::versionText(const std::optional<QString> &version) {
  return QStringLiteral("Vistel ") + version.value_or(QString());
}

// Members are initialised in the order the header declares them, so chooseLanguages_ must stay
// declared before languages_, which takes it as its trailing control.
GeneralTab::GeneralTab(Settings &settings, std::function<void()> openPermissionSettings, QWidget *parent)
    : QWidget(parent), settings_(settings),
      launch_(new SwitchRow(QStringLiteral("power"), QStringLiteral("red"), tr("Launch at login"), std::nullopt,
                            settings.launchAtLogin())),
      check_(new SymbolView(QStringLiteral("checkmark.circle.fill"), 16)),
      openSettings_(new PushButton(tr("Open Settings"), PushButton::Style::small)),
      chooseLanguages_(new PushButton(tr("Choose\u2026"), PushButton::Style::small)),
      languages_(new SettingRow(QStringLiteral("globe"), QStringLiteral("blue"), tr("Text recognition languages"),
                                QStringLiteral("English"), chooseLanguages_)),
      index_(
          new SwitchRow(QStringLiteral("magnifyingglass"), QStringLiteral("indigo"), tr("Find captures by their text"),
                        tr("Reads saved captures in the background; off deletes the index"), settings.indexCaptures())),
      version_(new TextView(versionText(QStringLiteral(VISTEL_VERSION)), WindowStyle::font(11),
                            WindowStyle::Tone::tertiary)) {
  check_->setColorName(QStringLiteral("green"));
  auto *trailing = new QWidget;
  auto *controls = new QHBoxLayout(trailing);
  controls->setContentsMargins(0, 0, 0, 0);
  controls->addWidget(check_, 0, Qt::AlignVCenter);
  controls->addWidget(openSettings_, 0, Qt::AlignVCenter);
  trailing->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  // Built here and not in the initialiser list because its trailing widget has to hold check_ and
  // openSettings_ first. The colour and empty subtitle stand until setHasPermission() is called.
  permission_ = new SettingRow(QStringLiteral("record.circle.fill"), QStringLiteral("green"), tr("Screen Recording"),
                               QString(), trailing);

  auto *card = new Card;
  card->add(launch_);
  card->addDivider();
  card->add(permission_);
  card->addDivider();
  card->add(languages_);
  card->addDivider();
  card->add(index_);
  version_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

  auto *stack = new VStack(spacing, this);
  stack->add(card);
  stack->add(version_);

  connect(launch_, &SwitchRow::toggled, this, [this](bool on) { settings_.setLaunchAtLogin(on); });
  connect(index_, &SwitchRow::toggled, this, [this](bool on) { settings_.setIndexCaptures(on); });
  connect(chooseLanguages_, &PushButton::clicked, this, &GeneralTab::chooseLanguagesClicked);
  // The connection owns the callback from here on. It is called without a check, so callers must
  // pass a function that is set.
  connect(openSettings_, &PushButton::clicked, this, [open = std::move(openPermissionSettings)] { open(); });
  connect(&settings_, &Settings::changed, this, &GeneralTab::refresh);
  refresh();
}

void GeneralTab::setHasPermission(bool granted, bool hasSettingsPage, const QString &grantedText) {
  const PermissionRow row = permissionRow(granted, grantedText);
  permission_->badge().setColorName(row.colorName);
  permission_->setSubtitle(row.subtitle);
  check_->setVisible(row.showsCheckMark);
  // Where access is missing and the desktop has no settings page, neither the check mark nor the
  // button shows, and the subtitle alone tells the state.
  openSettings_->setVisible(!row.showsCheckMark && hasSettingsPage);
}

void GeneralTab::setLanguagesShown(const QString &names) {
  languages_->setSubtitle(names);
}

void GeneralTab::refresh() {
  launch_->setOn(settings_.launchAtLogin());
  index_->setOn(settings_.indexCaptures());
}
