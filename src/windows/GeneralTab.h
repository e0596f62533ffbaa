// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>
#include <functional>
#include <optional>

class Settings;
class SwitchRow;
class SettingRow;
class SymbolView;
class PushButton;
class TextView;

// The settings window's third tab: launch at login, the screen-recording permission, the
// languages text is read in, finding captures by their text, and the version.
class GeneralTab : public QWidget {
  Q_OBJECT

public:
  static constexpr int spacing = 18;

  // What the Screen Recording row shows for a permission state.
  struct PermissionRow {
    QString colorName;
    QString subtitle;
    bool showsCheckMark; // else the "Open Settings" button, where the desktop has a settings page
  };
  // `grantedText`: what allowed access means on this desktop.
  static PermissionRow permissionRow(bool granted, const QString &grantedText);
  // "Vistel " followed by the version, when there is one.
  static QString versionText(const std::optional<QString> &version);

  GeneralTab(Settings &settings, std::function<void()> openPermissionSettings, QWidget *parent = nullptr);
  // `hasSettingsPage`: the desktop has a settings page for the permission to open.
  void setHasPermission(bool granted, bool hasSettingsPage, const QString &grantedText);

  // The chosen recognition languages, by name, for the row's subtitle.
  void setLanguagesShown(const QString &names);

  SwitchRow &launchRow() { return *launch_; }
  SettingRow &languagesRow() { return *languages_; }
  PushButton &chooseLanguagesButton() { return *chooseLanguages_; }
  SwitchRow &indexRow() { return *index_; }
  SettingRow &permissionRow() { return *permission_; }
  SymbolView &checkMark() { return *check_; }
  PushButton &openSettingsButton() { return *openSettings_; }
  TextView &version() { return *version_; }

Q_SIGNALS:
  void chooseLanguagesClicked();

private:
  void refresh();

  Settings &settings_;
  SwitchRow *launch_;
  SymbolView *check_;
  PushButton *openSettings_;
  SettingRow *permission_;
  PushButton *chooseLanguages_;
  SettingRow *languages_;
  SwitchRow *index_;
  TextView *version_;
};
