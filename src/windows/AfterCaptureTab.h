// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>
#include <functional>

class Settings;
class SwitchRow;
class SettingRow;
class RowDivider;
class SegmentedPicker;
class PushButton;

// The settings window's second tab: what happens to each capture, and the feedback.
class AfterCaptureTab : public QWidget {
  Q_OBJECT

public:
  static constexpr int spacing = 18;
  static constexpr int formatPickerWidth = 120;

  AfterCaptureTab(Settings &settings, std::function<void()> chooseFolder, QWidget *parent = nullptr);

  // The "Save to folder" subtitle: the folder while saving, else "Off".
  static QString saveSubtitle(const Settings &settings);

  SwitchRow &clipboardRow() { return *clipboard_; }
  SwitchRow &saveRow() { return *save_; }
  SettingRow &folderRow() { return *folder_; }
  SettingRow &formatRow() { return *format_; }
  SegmentedPicker &formatPicker() { return *formatPicker_; }
  PushButton &chooseButton() { return *choose_; }
  SwitchRow &thumbnailRow() { return *thumbnail_; }
  SwitchRow &soundRow() { return *sound_; }
  SwitchRow &cursorRow() { return *cursor_; }

private:
  void refresh();

  Settings &settings_;
  SwitchRow *clipboard_;
  SwitchRow *save_;
  RowDivider *folderDivider_ = nullptr;
  PushButton *choose_;
  SettingRow *folder_;
  RowDivider *formatDivider_ = nullptr;
  SegmentedPicker *formatPicker_;
  SettingRow *format_;
  SwitchRow *thumbnail_;
  SwitchRow *sound_;
  SwitchRow *cursor_;
};
