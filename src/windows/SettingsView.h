// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "windows/FolderChooser.h"
#include "windows/LanguageChooser.h"

#include "platform/LogoKeyName.h"

#include <QWidget>
#include <array>

class Clipboard;
class Workspace;
class ScreenCapturePermission;
class Settings;
class AppHeader;
class SegmentedPicker;
class QScrollArea;
class ShortcutsTab;
class AfterCaptureTab;
class GeneralTab;
class LanguageChoice;

// The settings window's content: a header, a tab selector and the selected tab. Every
// control writes through to the settings at once.
class SettingsView : public QWidget {
  Q_OBJECT

public:
  enum class Tab { shortcuts, capture, general };
  static constexpr std::array<Tab, 3> allTabs{Tab::shortcuts, Tab::capture, Tab::general};
  static QString rawValue(Tab tab);
  static constexpr QSize size{540, 640};

  SettingsView(ScreenCapturePermission &permission, Workspace &workspace, Clipboard &clipboard, Settings &settings,
               LogoKeyName logoKey, QWidget *parent = nullptr);

  Tab tab() const { return tab_; }
  void setTab(Tab tab);
  bool hasPermission() const { return hasPermission_; }
  // Replaces the folder dialog (tests answer for the user).
  void setFolderChooser(FolderChooser::Run run) { runChooser_ = std::move(run); }
  // The languages the General tab shows and lets the user choose.
  void setLanguageChoice(LanguageChoice *choice);
  // Replaces the language dialog (tests answer for the user).
  void setLanguageChooser(LanguageChooser::Run run) { runLanguageChooser_ = std::move(run); }

  AppHeader &header() { return *header_; }
  SegmentedPicker &tabSelector() { return *tabSelector_; }
  QScrollArea &scrollArea() { return *scroll_; }
  ShortcutsTab &shortcutsTab() { return *shortcuts_; }
  AfterCaptureTab &afterCaptureTab() { return *capture_; }
  GeneralTab &generalTab() { return *general_; }

protected:
  void hideEvent(QHideEvent *event) override;
  void changeEvent(QEvent *event) override;

private:
  void chooseFolder();
  void chooseLanguages();
  void refreshLanguages();
  void refreshPermission();

  ScreenCapturePermission &permission_;
  Workspace &workspace_;
  Settings &settings_;
  Tab tab_ = Tab::shortcuts;
  bool hasPermission_ = true;
  FolderChooser::Run runChooser_;
  LanguageChooser::Run runLanguageChooser_;
  LanguageChoice *languageChoice_ = nullptr;
  AppHeader *header_;
  SegmentedPicker *tabSelector_;
  QScrollArea *scroll_;
  ShortcutsTab *shortcuts_;
  AfterCaptureTab *capture_;
  GeneralTab *general_;
};
