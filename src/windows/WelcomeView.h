// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/LogoKeyName.h"
#include "windows/FolderChooser.h"

#include <QWidget>
#include <functional>

class Workspace;
class ScreenCapturePermission;
class Settings;
class AppHeader;
class Card;
class SettingRow;
class SwitchRow;
class KeyCaps;
class PushButton;
class TextView;

// The first-launch window's content: where to save, what happens after a screenshot,
// the area shortcut to try, and "Get Started" (also Return).
class WelcomeView : public QWidget {
  Q_OBJECT

public:
  static constexpr QSize size{500, 640};
  static constexpr int spacing = 18;

  WelcomeView(ScreenCapturePermission &permission, Workspace &workspace, Settings &settings, LogoKeyName logoKey,
              std::function<void()> onDone, QWidget *parent = nullptr);
  // Replaces the folder dialog (tests answer for the user).
  void setFolderChooser(FolderChooser::Run run) { runChooser_ = std::move(run); }
  // Runs the folder chooser; a chosen folder is stored and turns saving on.
  void chooseFolder();

  AppHeader &header() { return *header_; }
  SettingRow &folderRow() { return *folder_; }
  PushButton &chooseButton() { return *choose_; }
  SwitchRow &clipboardRow() { return *clipboard_; }
  SwitchRow &saveRow() { return *save_; }
  SwitchRow &thumbnailRow() { return *thumbnail_; }
  SwitchRow &soundRow() { return *sound_; }
  Card &tryCard() { return *tryCard_; }
  // Present in the "Try it" card only while the area action has a shortcut.
  SettingRow &areaRow() { return *areaRow_; }
  KeyCaps &areaCaps() { return *areaCaps_; }
  PushButton &getStartedButton() { return *getStarted_; }
  // The desktop's note about the prompt at the first capture; hidden where nothing asks.
  TextView &noteText() { return *note_; }

private:
  void refresh();

  ScreenCapturePermission &permission_;
  Workspace &workspace_;
  Settings &settings_;
  std::function<void()> onDone_;
  FolderChooser::Run runChooser_;
  AppHeader *header_;
  PushButton *choose_;
  SettingRow *folder_;
  SwitchRow *clipboard_;
  SwitchRow *save_;
  SwitchRow *thumbnail_;
  SwitchRow *sound_;
  Card *tryCard_;
  KeyCaps *areaCaps_;
  SettingRow *areaRow_;
  PushButton *getStarted_;
  TextView *note_;
};
