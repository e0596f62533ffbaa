#pragma once

#include "hotkeys/HotKeyAction.h"
#include "platform/SharedInstance.h"
#include "settings/ImageFormat.h"

#include <QObject>
#include <optional>

class PreferencesStore;
class LoginItemService;
class HotKeyManager;

// Every user preference, observable: each assignment is written back to the store at
// once and emits changed(), also when the value did not change.
class Settings : public QObject, public SharedInstance<Settings> {
  Q_OBJECT

public:
  Settings(PreferencesStore &store, LoginItemService &loginItem, HotKeyManager &hotKeys);

  static constexpr const char *defaultSaveFolder = "~/Pictures/Vistel";

  const ComboTable &combos() const { return combos_; }
  void setCombos(ComboTable combos);
  std::optional<KeyCombo> comboFor(HotKeyAction action) const;

  const ActionSet &failed() const { return failed_; }
  void setFailed(ActionSet failed);

  std::optional<HotKeyAction> recordingAction() const { return recordingAction_; }
  void setRecordingAction(std::optional<HotKeyAction> action);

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

  // Puts the default shortcuts in place and stores them; registers them when `apply`.
  void resetShortcuts(bool apply);
  // Writes the shortcut table under "hotkeys".
  void persistCombos();

  PreferencesStore &store() { return store_; }
  HotKeyManager &hotKeys() { return hotKeys_; }

Q_SIGNALS:
  void changed();

private:
  void loadShortcuts();
  void storeBool(const char *key, bool value);

  PreferencesStore &store_;
  LoginItemService &loginItem_;
  HotKeyManager &hotKeys_;

  ComboTable combos_;
  ActionSet failed_;
  std::optional<HotKeyAction> recordingAction_;
  bool copyToClipboard_ = true;
  bool saveToDisk_ = true;
  QString saveFolderPath_;
  ImageFormat format_ = ImageFormat::png;
  bool showThumbnail_ = true;
  bool playSound_ = true;
  bool showCursor_ = false;
  bool launchAtLogin_ = false;
};
