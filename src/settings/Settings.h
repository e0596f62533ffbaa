// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "hotkeys/HotKeyAction.h"
#include "platform/EventMonitor.h"
#include "settings/ImageFormat.h"

#include <QObject>
#include <QStringList>
#include <optional>

class PreferencesStore;
class LoginItemService;
class HotKeyManager;
class SoundPlayer;

// Every user preference, observable: each assignment is written back to the store at
// once and emits changed(), also when the value did not change.
class Settings : public QObject {
  Q_OBJECT

public:
  // Over the desktop's preferences, login item, key monitor (for recording) and sound (its beep).
  Settings(PreferencesStore &store, LoginItemService &loginItem, HotKeyManager &hotKeys, EventMonitor &events,
           SoundPlayer &sound);

  static constexpr const char *defaultSaveFolder = "~/Pictures/Vistel";

  const ComboTable &combos() const { return combos_; }
  void setCombos(ComboTable combos);
  std::optional<KeyCombo> comboFor(HotKeyAction action) const;

  const ActionSet &failed() const { return failed_; }
  void setFailed(ActionSet failed);

  std::optional<HotKeyAction> recordingAction() const { return recordingAction_; }
  void setRecordingAction(std::optional<HotKeyAction> action);
  // The recording in progress was offered a key that no shortcut can use.
  bool recordingRefusedKey() const { return recordingRefusedKey_; }

  bool copyToClipboard() const { return copyToClipboard_; }
  void setCopyToClipboard(bool value);
  bool saveToDisk() const { return saveToDisk_; }
  void setSaveToDisk(bool value);
  QString saveFolderPath() const { return saveFolderPath_; }
  void setSaveFolderPath(const QString &value);
  ImageFormat format() const { return format_; }
  void setFormat(ImageFormat value);
  bool showThumbnail() const { return showThumbnail_; }
  void setShowThumbnail(bool value);
  bool playSound() const { return playSound_; }
  void setPlaySound(bool value);
  bool showCursor() const { return showCursor_; }
  void setShowCursor(bool value);
  bool launchAtLogin() const { return launchAtLogin_; }
  void setLaunchAtLogin(bool value);
  // The languages text is read in, in order ("deu", "eng"); empty until the user chooses.
  QStringList recognitionLanguages() const { return recognitionLanguages_; }
  void setRecognitionLanguages(const QStringList &codes);
  // Whether saved captures are read in the background so they can be found by their words.
  bool indexCaptures() const { return indexCaptures_; }
  void setIndexCaptures(bool value);

  // Puts the default shortcuts in place and stores them; registers them when `apply`.
  void resetShortcuts(bool apply);
  // Writes the shortcut table under "hotkeys".
  void persistCombos();

  // Shortcut recording. While an action records, every global shortcut is released so
  // its keys reach the recorder; the next suitable key-down becomes the action's combo.
  void startRecording(HotKeyAction action);
  // Ends a recording and registers the table again; only drops a stray monitor when idle.
  void stopRecording();
  // Sets or clears one action's shortcut; another action holding the same combo gets
  // this action's previous one. Stores the table, and registers it unless recording.
  void assign(const std::optional<KeyCombo> &combo, HotKeyAction action);
  // The key-down monitor of the recording in progress.
  std::optional<MonitorToken> recorder() const { return recorder_; }

  PreferencesStore &store() { return store_; }
  HotKeyManager &hotKeys() { return hotKeys_; }
  const HotKeyManager &hotKeys() const { return hotKeys_; }

Q_SIGNALS:
  void changed();

private:
  void loadShortcuts();
  void storeBool(const char *key, bool value);
  // What the recorder does with one event: none swallows it.
  std::optional<InputEvent> handleRecording(const InputEvent &event);

  PreferencesStore &store_;
  LoginItemService &loginItem_;
  HotKeyManager &hotKeys_;
  EventMonitor &events_;
  SoundPlayer &sound_;

  ComboTable combos_;
  ActionSet failed_;
  std::optional<HotKeyAction> recordingAction_;
  bool recordingRefusedKey_ = false;
  bool copyToClipboard_ = true;
  bool saveToDisk_ = true;
  QString saveFolderPath_;
  ImageFormat format_ = ImageFormat::png;
  bool showThumbnail_ = true;
  bool playSound_ = true;
  bool showCursor_ = false;
  bool launchAtLogin_ = false;
  QStringList recognitionLanguages_;
  bool indexCaptures_ = true;
  std::optional<MonitorToken> recorder_;
};
